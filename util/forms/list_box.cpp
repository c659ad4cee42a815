// Keys move the chosen row (Up from no choice chooses the first row) and raise Click when the
// row changes; a click on a row chooses it and raises Click.
#include "util/forms/list_box.h"

#include <algorithm>

#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"

namespace forms {

// Keeps rows of text, a chosen row and a scroll position, and draws the part that fits inside the
// border. Rows are counted from 0 inside the class, and the public index is the row plus base_.
// Keys and single clicks go through UserChose and program changes through SetListIndex; both store
// the row before raising Click, so a handler reads the new choice.
ListBox::ListBox(Form& form, std::string name, Control* container, ControlKind kind)
    : Control(form, kind, std::move(name), container) {
  SetBorderStyle(1);
}

// Never below 1, so the page keys still move when the box has no inner height.
int ListBox::VisibleRows() const { return std::max(1, InnerRect().height); }

void ListBox::KeepRowInView() {
  if (row_ >= 0) {
    if (row_ < top_) top_ = row_;
    // Scrolls just far enough to make the chosen row the last one shown: with 5 visible rows and
    // row 7 chosen, top_ becomes 3.
    if (row_ >= top_ + VisibleRows()) top_ = row_ - VisibleRows() + 1;
  }
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
}

void ListBox::SetRows(std::vector<std::string> rows, int base, int row) {
  rows_ = std::move(rows);
  base_ = base;
  row_ = row;
  top_ = 0;
  KeepRowInView();
  Invalidate();
}

void ListBox::AddItem(std::string_view item) {
  rows_.emplace_back(item);
  Invalidate();
}

void ListBox::RemoveItem(int index) {
  int row = index - base_;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  // Removing the chosen row leaves nothing chosen; removing one above it shifts row_ so that the
  // same text stays chosen. Neither raises Click.
  if (row_ == row) row_ = -1;
  else if (row_ > row) --row_;
  KeepRowInView();
  Invalidate();
}

void ListBox::Clear() {
  rows_.clear();
  row_ = -1;
  top_ = 0;
  Invalidate();
}

std::string ListBox::List(int index) const {
  int row = index - base_;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return "";
  return rows_[static_cast<size_t>(row)];
}

void ListBox::ChooseRow(int row) {
  row_ = row;
  KeepRowInView();
  Invalidate();
}

void ListBox::SetListIndex(int index) {
  int row = index - base_;
  if (row < -1 || row >= static_cast<int>(rows_.size())) return;
  if (row == -1 && row_ == -1) return;
  ChooseRow(row);
  Raise(on_click);
}

void ListBox::UserChose(int row, bool moved) {
  ChooseRow(row);
  if (moved) Raise(on_click);
}

bool ListBox::OwnKey(const KeyStroke& key) {
  const int n = static_cast<int>(rows_.size());
  if (n == 0) return false;
  int target;
  switch (key.code) {
    case key::kUp: target = row_ < 0 ? 0 : row_ - 1; break;
    case key::kDown: target = row_ < 0 ? 0 : row_ + 1; break;
    case key::kPageUp: target = row_ < 0 ? 0 : row_ - VisibleRows(); break;
    case key::kPageDown: target = row_ < 0 ? 0 : row_ + VisibleRows(); break;
    case key::kHome: target = 0; break;
    case key::kEnd: target = n - 1; break;
    default: return false;
  }
  // Up on the first row gives -1, which is clamped back to 0 and equals row_: the key counts as
  // handled, but no Click is raised.
  target = std::clamp(target, 0, n - 1);
  UserChose(target, target != row_);
  return true;
}

void ListBox::MouseDown(int row, int, bool double_click, int) {
  Rect in = InnerRect();
  if (row < in.top || row >= in.bottom()) return;
  int r = top_ + (row - in.top);
  if (r >= static_cast<int>(rows_.size())) return;
  // A double click on the chosen row goes to DoubleClicked instead of raising Click here. Other
  // clicks pass true for moved, so clicking the chosen row again still raises Click.
  if (double_click && r == row_) {
    DoubleClicked(r);
    return;
  }
  UserChose(r, true);
}

void ListBox::Paint(Canvas& canvas, bool focused) const {
  const uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  const uint8_t chosen = focused ? runtime().look().selection() : Inverse(attr);
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  if (Bordered()) canvas.Frame(r, attr, false);
  Rect in = InnerRect();
  for (int y = 0; y < in.height; ++y) {
    int row = top_ + y;
    if (row >= static_cast<int>(rows_.size())) break;
    uint8_t a = row == row_ ? chosen : attr;
    // The bar spans the full inner width, also past the end of a short text.
    if (row == row_) canvas.Fill(Rect{in.left, in.top + y, in.width, 1}, ' ', a);
    canvas.Text(in.top + y, in.left, std::string_view(rows_[static_cast<size_t>(row)]).substr(0, static_cast<size_t>(in.width)), a);
  }
}

}  // namespace forms
