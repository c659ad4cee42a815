// The list box: rows of text, one of them chosen (ListIndex, -1 = none), scrolled to keep the
// chosen row in view. The drive, directory and file lists build on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/forms/control.h"

namespace forms {

class ListBox : public Control {
 public:
  ListBox(Form& form, std::string name, Control* container, ControlKind kind = ControlKind::ListBox);

  void AddItem(std::string_view item);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(rows_.size()) + base_; }
  int ListIndex() const { return row_ < 0 ? -1 : base_ + row_; }
  // Raises Click every time, also for the index the list already has; -1 on a list with
  // nothing chosen raises nothing. An index outside the list changes nothing.
  void SetListIndex(int index);
  // The text of item i, "" outside the list.
  virtual std::string List(int index) const;
  // The chosen item's text, "" when none.
  std::string Text() const { return List(ListIndex()); }
  int TopIndex() const { return top_; }

  bool Focusable() const override { return true; }
  void Paint(Canvas& canvas, bool focused) const override;
  bool OwnKey(const KeyStroke& key) override;
  void MouseDown(int row, int col, bool double_click, int shift) override;
  uint8_t AccessChar() const override { return 0; }

 protected:
  // A row chosen by the user's key or click.
  virtual void UserChose(int row, bool moved);
  virtual void DoubleClicked(int) {}
  void SetRows(std::vector<std::string> rows, int base, int row);
  void ChooseRow(int row);
  int VisibleRows() const;
  void KeepRowInView();

  std::vector<std::string> rows_;
  int base_ = 0;   // ListIndex of the first row
  int row_ = -1;   // chosen row, -1 none
  int top_ = 0;    // first row shown
};

}  // namespace forms
