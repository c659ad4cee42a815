// File lists: each reads its disk when its drive, path or pattern is set and on Refresh.
#include "util/forms/file_lists.h"

#include <algorithm>
#include <cctype>

#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"

namespace forms {

namespace {

// The drive list's drop-down: the drives under the one-row box.
class DrivePopup : public Popup {
 public:
  // Holds a reference to the list and its own copy of the rows, so painting and key handling don't
  // read the list's rows while the popup is open. A choice goes back as a row number through
  // ChooseDriveRow.
  DrivePopup(Runtime& rt, DriveListBox& list, std::vector<std::string> rows, int row)
      : rt_(rt), list_(list), rows_(std::move(rows)), row_(row) {}

  // The box starts on the row under the list and is cut where the screen ends. With five drives
  // and the list on row 10 the height is min(7, 14) = 7; on row 20 it is min(7, 4) = 4, which
  // leaves two rows inside the frame.
  Rect Box() const {
    Rect r = list_.ScreenRect();
    int height = std::min(static_cast<int>(rows_.size()) + 2, 25 - (r.top + 1));
    return Rect{r.left, r.top + 1, std::max(8, r.width), std::max(0, height)};
  }
  // The rows that fit inside the box; those cut off by the screen's edge cannot be chosen.
  int Shown() const { return std::clamp(Box().height - 2, 0, static_cast<int>(rows_.size())); }
  void Paint(Canvas& canvas) const override {
    Rect b = Box();
    uint8_t attr = list_.Colours();
    canvas.Fill(b, ' ', attr);
    canvas.Frame(b, attr, false);
    for (int i = 0; i < Shown(); ++i) {
      uint8_t a = i == row_ ? rt_.look().selection() : attr;
      canvas.Fill(Rect{b.left + 1, b.top + 1 + i, b.width - 2, 1}, ' ', a);
      canvas.Text(b.top + 1 + i, b.left + 1, rows_[static_cast<size_t>(i)], a);
    }
  }
  // Up and Down stop at the ends instead of wrapping. Every limit uses Shown(), not the row count:
  // the starting row may lie in the part that is cut off, and then Enter does nothing.
  void Key(const KeyStroke& key) override {
    const int n = Shown();
    if (key.code == key::kEscape) {
      rt_.ClosePopup();
    } else if (key.code == key::kUp && row_ > 0) {
      --row_;
      rt_.Invalidate();
    } else if (key.code == key::kDown && row_ + 1 < n) {
      ++row_;
      rt_.Invalidate();
    } else if (key.code == key::kEnter && row_ < n) {
      Pick(row_);
    }
  }
  void Press(int row, int col) override {
    Rect b = Box();
    // The first drive is one row below the top border. A press on the side border of a row still
    // picks that row; one on the top or bottom border, or outside the box, closes the popup
    // without a choice.
    int i = row - b.top - 1;
    if (b.Contains(row, col) && i >= 0 && i < Shown()) Pick(i);
    else rt_.ClosePopup();
  }
  Form* owner() const override { return &list_.form(); }

 private:
  void Pick(int row) {
    // Taken before ClosePopup, since this popup may no longer exist after it; nothing below may
    // touch a member. Closing first also means that a Change handler runs with the drop-down
    // already gone.
    DriveListBox& list = list_;
    rt_.ClosePopup();
    list.ChooseDriveRow(row);
  }
  Runtime& rt_;
  DriveListBox& list_;
  std::vector<std::string> rows_;
  int row_;
};

}  // namespace

DriveListBox::DriveListBox(Form& form, std::string name, Control* container)
    : ListBox(form, std::move(name), container, ControlKind::DriveListBox), dos_(form.runtime().library()) {
  SetBorderStyle(0);
  Fill();
}

// Finds the selection again by name, because row numbers shift when drives come or go: with A: and
// C: listed and C: chosen, a new B: moves the selection from row 1 to row 2. If the chosen drive
// is gone, the current drive is selected, then the first row, and -1 if there are no drives.
void DriveListBox::Fill() {
  std::vector<std::string> rows;
  for (char d : dos_.Drives()) rows.push_back(std::string(1, d) + ":");
  std::string current = std::string(1, dos_.CurrentDrive()) + ":";
  std::string shown = row_ >= 0 && row_ < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row_)] : current;
  auto it = std::find(rows.begin(), rows.end(), shown);
  if (it == rows.end()) it = std::find(rows.begin(), rows.end(), current);
  int row = it == rows.end() ? (rows.empty() ? -1 : 0) : static_cast<int>(it - rows.begin());
  SetRows(std::move(rows), 0, row);
}

std::string DriveListBox::Drive() const { return row_ >= 0 ? rows_[static_cast<size_t>(row_)] : ""; }

void DriveListBox::SetDrive(std::string_view drive) {
  if (drive.empty()) return;
  // Only the first character counts, so "c:\work" asks for "C:". The cast to unsigned char is
  // needed because toupper is undefined for negative values.
  std::string want(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
  want += ":";
  auto it = std::find(rows_.begin(), rows_.end(), want);
  if (it == rows_.end()) {
    Fill();  // a drive may have come since the list was read
    // Fill has replaced the rows, so the earlier iterator is no longer valid and the search must
    // start again.
    it = std::find(rows_.begin(), rows_.end(), want);
    if (it == rows_.end()) return;
  }
  ChooseRow(static_cast<int>(it - rows_.begin()));
  Raise(on_change);
}

void DriveListBox::Refresh() { Fill(); }

// The path for the user's choice, from the keys and the drop-down. Unlike SetDrive it raises
// Change only when the row differs, so the comparison has to come before ChooseRow.
void DriveListBox::ChooseDriveRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  bool changed = row != row_;
  ChooseRow(row);
  if (changed) Raise(on_change);
}

void DriveListBox::Paint(Canvas& canvas, bool focused) const {
  const uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  const uint8_t a = focused ? runtime().look().selection() : attr;
  canvas.Fill(Rect{r.left, r.top, std::max(0, r.width - 1), 1}, ' ', a);
  canvas.Text(r.top, r.left, Drive(), a);
  // Drawn last, so that the arrow keeps the last column, which the selection colour also leaves
  // out.
  canvas.Put(r.top, r.right() - 1, 0x19, attr);  // ↓: the list drops down
}

bool DriveListBox::OwnKey(const KeyStroke& key) {
  const int n = static_cast<int>(rows_.size());
  if (n == 0) return false;
  // Must be tested before the switch, which would take Alt+Down as a plain step down. MouseDown
  // ignores its arguments, so zeros will do.
  if (key.code == key::kDown && (key.shift & shift::kAlt)) {
    MouseDown(0, 0, false, 0);
    return true;
  }
  int target;
  switch (key.code) {
    case key::kUp: target = row_ - 1; break;
    case key::kDown: target = row_ + 1; break;
    case key::kHome: target = 0; break;
    case key::kEnd: target = n - 1; break;
    default: return false;
  }
  // At either end the clamped target is the present row: the key counts as handled but no Change
  // is raised. The early return for an empty list keeps the upper bound from falling below 0.
  ChooseDriveRow(std::clamp(target, 0, n - 1));
  return true;
}

void DriveListBox::MouseDown(int, int, bool, int) {
  runtime().OpenPopup(std::make_unique<DrivePopup>(runtime(), *this, rows_, std::max(0, row_)));
}

DirListBox::DirListBox(Form& form, std::string name, Control* container)
    : ListBox(form, std::move(name), container, ControlKind::DirListBox), dos_(form.runtime().library()) {
  // If the current drive does not answer, the path stays empty and Fill shows an empty list.
  if (auto cur = dos_.CurrentDirectory(dos_.CurrentDrive())) path_ = *cur;
  Fill();
}

void DirListBox::Fill() {
  std::vector<std::string> rows;
  full_.clear();
  if (path_.empty()) {
    SetRows({}, 0, -1);
    return;
  }
  // The chain from the root down to the path, indented by depth.
  std::string root = path_.substr(0, 3);
  // Relies on the path being in full form, so that the first three characters are the root, such
  // as "C:\". For a root alone the loop below does not run and the chain is one row.
  rows.push_back(root);
  full_.push_back(root);
  std::string acc = root;
  int depth = 1;
  size_t start = 3;
  while (start < path_.size()) {
    size_t bs = path_.find('\\', start);
    if (bs == std::string::npos) bs = path_.size();
    std::string part = path_.substr(start, bs - start);
    acc = JoinPath(acc, part);
    rows.push_back(std::string(static_cast<size_t>(depth), ' ') + part);
    full_.push_back(acc);
    ++depth;
    start = bs + 1;
  }
  const int chain = static_cast<int>(rows.size());
  // The depth is already one past the last component, so subdirectories are indented one step
  // deeper than the path itself.
  for (const std::string& sub : dos_.Subdirectories(path_)) {
    rows.push_back(std::string(static_cast<size_t>(depth), ' ') + sub);
    full_.push_back(JoinPath(path_, sub));
  }
  // For C:\WORK\SRC the chain has three rows: the first row gets index -3, and row 2, the path
  // itself, is selected as index -1. Subdirectories start at 0.
  SetRows(std::move(rows), -chain, chain - 1);
}

// Returns the full path instead of the indented text in the row. With three chain rows, index -1
// becomes row -1 + 3 = 2.
std::string DirListBox::List(int index) const {
  int row = index - base_;
  if (row < 0 || row >= static_cast<int>(full_.size())) return "";
  return full_[static_cast<size_t>(row)];
}

// The argument may be a view into full_, as it is from DoubleClicked, and Fill clears that vector;
// it must not be read after Fill.
void DirListBox::SetPath(std::string_view path) {
  auto resolved = dos_.ResolveDirectory(std::string(path));
  if (!resolved) return;
  path_ = *resolved;
  Fill();
  Raise(on_change);
}

void DirListBox::Refresh() {
  Fill();
  Invalidate();
}

// A row of the chain works too: a double click on an ancestor moves up to it.
void DirListBox::DoubleClicked(int row) {
  if (row >= 0 && row < static_cast<int>(full_.size())) SetPath(full_[static_cast<size_t>(row)]);
}

FileListBox::FileListBox(Form& form, std::string name, Control* container)
    : ListBox(form, std::move(name), container, ControlKind::FileListBox), dos_(form.runtime().library()) {
  if (auto cur = dos_.CurrentDirectory(dos_.CurrentDrive())) path_ = *cur;
  Fill();
}

void FileListBox::Fill() {
  std::vector<std::string> names;
  if (!path_.empty()) {
    size_t start = 0;
    // Takes one pattern per pass, so "*.C; *.H" gives "*.C" and "*.H". The last one ends at the
    // string's end, which puts start one past the size and stops the loop. Blank parts are
    // skipped, and an empty pattern lists nothing.
    while (start <= pattern_.size()) {
      size_t semi = pattern_.find(';', start);
      if (semi == std::string::npos) semi = pattern_.size();
      std::string one = pattern_.substr(start, semi - start);
      while (!one.empty() && one.front() == ' ') one.erase(one.begin());
      while (!one.empty() && one.back() == ' ') one.pop_back();
      if (!one.empty())
        for (std::string& n : dos_.Files(path_, one)) names.push_back(std::move(n));
      start = semi + 1;
    }
  }
  // A file can match several patterns: A.TXT comes twice for "*.TXT;A*.*". The sort merges the
  // separate results and brings equal names together, which unique needs.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  SetRows(std::move(names), 0, -1);
}

void FileListBox::SetPath(std::string_view path) {
  auto resolved = dos_.ResolveDirectory(std::string(path));
  if (!resolved) return;
  path_ = *resolved;
  Fill();
  Raise(on_path_change);
}

// The pattern is stored as given and split only in Fill. PatternChange is raised even if it is the
// same as before.
void FileListBox::SetPattern(std::string_view pattern) {
  pattern_.assign(pattern);
  Fill();
  Raise(on_pattern_change);
}

// Reads the disk again with the same path and pattern; Fill leaves no file selected.
void FileListBox::Refresh() {
  Fill();
  Invalidate();
}

}  // namespace forms
