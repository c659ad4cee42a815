// The drive, directory and file lists over the DOS file services. Setting Drive, Path or
// Pattern by program raises Change, PathChange or PatternChange, as the user's choice does.
#pragma once

#include <string>
#include <string_view>

#include "util/forms/dos_directory.h"
#include "util/forms/list_box.h"

namespace forms {

// One row showing the drive ("C:"); Up and Down step through the drives, a click drops the
// list of drives down.
class DriveListBox : public ListBox {
 public:
  DriveListBox(Form& form, std::string name, Control* container);

  // The drive letter and a colon.
  std::string Drive() const;
  // Takes the first character as the drive letter. A drive DOS does not know changes nothing;
  // any other drive, also the one shown, raises Change.
  void SetDrive(std::string_view drive);
  void Refresh() override;

  void Paint(Canvas& canvas, bool focused) const override;
  bool OwnKey(const KeyStroke& key) override;
  void MouseDown(int row, int col, bool double_click, int shift) override;
  // Chooses a row of the drop-down.
  void ChooseDriveRow(int row);

 private:
  void Fill();
  DosDirectory dos_;
};

// The directory tree down to Path, then Path's subdirectories. ListIndex -1 is Path itself,
// -2 its parent and so on up to the root; 0 to ListCount - 1 are the subdirectories. List(i)
// gives full paths. A double click on a row opens that directory.
class DirListBox : public ListBox {
 public:
  DirListBox(Form& form, std::string name, Control* container);

  const std::string& Path() const { return path_; }
  // A drive ("C:"), a relative or a full path; a directory that does not exist changes
  // nothing, any other raises Change.
  void SetPath(std::string_view path);
  void Refresh() override;
  std::string List(int index) const override;

 protected:
  void DoubleClicked(int row) override;

 private:
  void Fill();
  DosDirectory dos_;
  std::string path_;
  std::vector<std::string> full_;  // full path of every row
};

// The files of Path that match Pattern (one or more patterns separated by ";"), sorted.
class FileListBox : public ListBox {
 public:
  FileListBox(Form& form, std::string name, Control* container);

  const std::string& Path() const { return path_; }
  // As the directory list; raises PathChange.
  void SetPath(std::string_view path);
  const std::string& Pattern() const { return pattern_; }
  // Raises PatternChange.
  void SetPattern(std::string_view pattern);
  void Refresh() override;

  std::function<void()> on_path_change;
  std::function<void()> on_pattern_change;

 private:
  void Fill();
  DosDirectory dos_;
  std::string path_;
  std::string pattern_ = "*.*";
};

}  // namespace forms
