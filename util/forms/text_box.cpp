// Editing keys of the text box. Every edit goes through Edit, which updates the line index
// around the change, keeps the caret in view and raises Change; drawing looks only at the lines
// in view, so a keystroke costs the same in a long text as in a short one.
#include "util/forms/text_box.h"

#include <algorithm>

#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"

namespace forms {

TextBox::TextBox(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::TextBox, std::move(name), container) {
  SetBorderStyle(1);
}

// The caret and anchor keep their positions, but the caret's line and column are worked out anew
// under the other mode, so the scroll offsets have to be brought to it.
void TextBox::SetMultiLine(bool on) {
  multiline_ = on;
  KeepCaretInView();
  Invalidate();
}

int TextBox::ViewLineCount() const { return multiline_ ? model_.LineCount() : 1; }
int32_t TextBox::ViewLineStart(int line) const { return multiline_ ? model_.LineStart(line) : 0; }
int32_t TextBox::ViewLineEnd(int line) const { return multiline_ ? model_.LineEnd(line) : model_.length(); }
int TextBox::ViewLineOf(int32_t pos) const { return multiline_ ? model_.LineOf(pos) : 0; }
// At least 1 even when the inner rectangle is empty: with 0 rows KeepCaretInView would scroll to
// the line after the caret's, and a page key would not move.
int TextBox::Rows() const { return std::max(1, InnerRect().height); }
int TextBox::Columns() const { return std::max(1, InnerRect().width); }

// Positions outside the text answer false, so callers may pass caret_ - 2 near the start. In
// single-line mode no break is found and CR and LF are stepped over one at a time.
bool TextBox::IsBreakAt(int32_t pos) const {
  const std::string& t = model_.text();
  return multiline_ && pos >= 0 && pos + 1 < model_.length() && t[static_cast<size_t>(pos)] == '\r' &&
         t[static_cast<size_t>(pos) + 1] == '\n';
}

int TextBox::CaretLine() const { return ViewLineOf(caret_); }

int TextBox::CaretColumn() const {
  int line = CaretLine();
  int32_t col = caret_ - ViewLineStart(line);
  // A caret between a CR and its LF shows at the end of its line.
  return static_cast<int>(std::min<int32_t>(col, ViewLineEnd(line) - ViewLineStart(line)));
}

// Gives nothing when the caret is scrolled out of the box or its cell is clipped;
// Runtime::PlaceCursor then hides the cursor.
std::optional<std::pair<int, int>> TextBox::CaretCell() const {
  int row = CaretLine() - top_line_;
  int col = CaretColumn() - left_col_;
  if (row < 0 || row >= Rows() || col < 0 || col >= Columns()) return std::nullopt;
  Rect in = InnerRect();
  int r = in.top + row, c = in.left + col;
  if (!ClipRect().Contains(r, c)) return std::nullopt;
  return std::make_pair(r, c);
}

void TextBox::KeepCaretInView() {
  int line = CaretLine();
  int col = CaretColumn();
  int rows = Rows(), cols = Columns();
  if (line < top_line_) top_line_ = line;
  if (line >= top_line_ + rows) top_line_ = line - rows + 1;
  if (col < left_col_) left_col_ = col;
  if (col >= left_col_ + cols) left_col_ = col - cols + 1;
  top_line_ = std::clamp(top_line_, 0, std::max(0, ViewLineCount() - 1));
}

void TextBox::SetText(std::string_view text) {
  model_.SetText(text);
  anchor_ = caret_ = 0;
  top_line_ = left_col_ = 0;
  goal_col_ = -1;
  Invalidate();
  Raise(on_change);
}

std::string TextBox::SelText() const { return model_.text().substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength())); }

void TextBox::SetSelStart(int32_t pos) {
  caret_ = anchor_ = std::clamp<int32_t>(pos, 0, model_.length());
  goal_col_ = -1;
  KeepCaretInView();
  Invalidate();
}

// The caret goes to the end of the selection and the anchor to its start. A count past the text is
// cut: start 7 in a text of 10 with count 5 selects 3.
void TextBox::SetSelLength(int32_t count) {
  int32_t start = SelStart();
  anchor_ = start;
  caret_ = start + std::clamp<int32_t>(count, 0, model_.length() - start);
  KeepCaretInView();
  Invalidate();
}

// The caret ends in front of the inserted text, whereas Type leaves it behind.
void TextBox::SetSelText(std::string_view text) {
  int32_t start = SelStart();
  Edit(start, SelLength(), text, start);
}

// caret_after is a position in the text after the replacement. Change is raised last, so its
// handler finds text, caret and scroll already in agreement; an edit that removes and inserts
// nothing raises none.
void TextBox::Edit(int32_t pos, int32_t count, std::string_view with, int32_t caret_after) {
  if (count == 0 && with.empty()) return;
  model_.Replace(pos, count, with);
  caret_ = anchor_ = std::clamp<int32_t>(caret_after, 0, model_.length());
  goal_col_ = -1;
  KeepCaretInView();
  Invalidate();
  Raise(on_change);
}

// Positions outside the text are clamped here, so callers need not check the ends. With extend the
// anchor stays, which grows or shrinks the selection.
void TextBox::MoveCaret(int32_t pos, bool extend, bool keep_goal) {
  caret_ = std::clamp<int32_t>(pos, 0, model_.length());
  if (!extend) anchor_ = caret_;
  if (!keep_goal) goal_col_ = -1;
  KeepCaretInView();
  Invalidate();
}

void TextBox::Type(std::string_view chars) {
  if (SelLength() > 0) {
    int32_t start = SelStart();
    Edit(start, SelLength(), chars, start + static_cast<int32_t>(chars.size()));
    return;
  }
  // Overwrite replaces the character under the caret, but never a line break.
  const bool overwrite = !runtime().keys().InsertOn() && chars.size() == 1;
  // Enter passes two characters and so inserts even in overwrite mode. At the end of the text the
  // count stays 0 and the character is appended.
  int32_t count = 0;
  if (overwrite && caret_ < model_.length() && !IsBreakAt(caret_)) count = 1;
  Edit(caret_, count, chars, caret_ + static_cast<int32_t>(chars.size()));
}

// Returns true when the box has used the key, even if nothing changed, and false to leave it to
// the caller.
bool TextBox::OwnKey(const KeyStroke& key) {
  const bool extend = (key.shift & shift::kShift) != 0;
  const bool ctrl = (key.shift & shift::kCtrl) != 0;
  // A character typed on the numeric pad with Alt carries no scan code: it is always text,
  // whatever control character it is.
  if (key.has_char && key.scan() == 0) {
    Type(std::string(1, static_cast<char>(key.ch)));
    return true;
  }
  switch (key.code) {
    case key::kLeft: {
      if (caret_ == 0) {
        MoveCaret(0, extend);
        return true;
      }
      int32_t p = caret_ - 1;
      // With a CR at 5 and its LF at 6, Left from 7 tries 6, finds the break at 5 and lands there,
      // not between the two.
      if (IsBreakAt(p - 1)) --p;
      MoveCaret(p, extend);
      return true;
    }
    case key::kRight: {
      int32_t p = caret_ + (IsBreakAt(caret_) ? 2 : 1);
      MoveCaret(p, extend);
      return true;
    }
    case key::kUp:
    case key::kDown:
    case key::kPageUp:
    case key::kPageDown: {
      int line = CaretLine();
      // The column is remembered at the first vertical move and kept until another kind of move or
      // an edit. From column 10 through a line of 4 characters, the caret shows at 4 and returns
      // to 10 on a longer line.
      if (goal_col_ < 0) goal_col_ = CaretColumn();
      int by = (key.code == key::kUp || key.code == key::kDown) ? 1 : Rows();
      int target = (key.code == key::kUp || key.code == key::kPageUp) ? line - by : line + by;
      target = std::clamp(target, 0, ViewLineCount() - 1);
      if (key.code == key::kPageUp) top_line_ = std::max(0, top_line_ - Rows());
      if (key.code == key::kPageDown) top_line_ = std::min(std::max(0, ViewLineCount() - Rows()), top_line_ + Rows());
      int32_t len = ViewLineEnd(target) - ViewLineStart(target);
      MoveCaret(ViewLineStart(target) + std::min<int32_t>(goal_col_, len), extend, true);
      return true;
    }
    case key::kHome:
      MoveCaret(ctrl ? 0 : ViewLineStart(CaretLine()), extend);
      return true;
    case key::kEnd:
      MoveCaret(ctrl ? model_.length() : ViewLineEnd(CaretLine()), extend);
      return true;
    case key::kDelete:
      // Delete with another shift key but without Shift is not used here.
      if (key.shift != 0 && !extend) return false;
      if (SelLength() > 0) {
        SetSelText("");
      } else if (caret_ < model_.length()) {
        Edit(caret_, IsBreakAt(caret_) ? 2 : 1, "", caret_);
      }
      return true;
    case key::kBackspace:
      if (SelLength() > 0) {
        SetSelText("");
      } else if (caret_ > 0) {
        // A CR LF goes as one: with the break at 5 and the caret at 7, two characters are removed
        // from 5.
        int32_t n = IsBreakAt(caret_ - 2) ? 2 : 1;
        Edit(caret_ - n, n, "", caret_ - n);
      }
      return true;
    case key::kEnter:
      if (!multiline_) return false;
      Type("\r\n");
      return true;
    default:
      break;
  }
  // Control characters that come with a scan code are not text. 0x7F is refused only from the
  // Backspace key, scan code 0x0E.
  if (!key.has_char || key.ch < 0x20 || (key.ch == 0x7F && key.scan() == 0x0E)) return false;
  Type(std::string(1, static_cast<char>(key.ch)));
  return true;
}

// Cells outside the box also give a valid position. With in.left 10 and left_col_ 5, screen column
// 13 is text column 8, or 6 in a line of 6 characters.
int32_t TextBox::PositionAt(int row, int col) const {
  Rect in = InnerRect();
  int line = top_line_ + (row - in.top);
  line = std::clamp(line, 0, ViewLineCount() - 1);
  int32_t c = std::max(0, left_col_ + (col - in.left));
  int32_t len = ViewLineEnd(line) - ViewLineStart(line);
  return ViewLineStart(line) + std::min(c, len);
}

void TextBox::MouseDown(int row, int col, bool, int shift) {
  if (!InnerRect().Contains(row, col)) return;
  MoveCaret(PositionAt(row, col), (shift & shift::kShift) != 0);
}

// Unlike a press, a drag may leave the inner rectangle: a row below it names a line out of view,
// and MoveCaret scrolls there while the anchor stays.
void TextBox::MouseDrag(int row, int col) { MoveCaret(PositionAt(row, col), true); }

void TextBox::Paint(Canvas& canvas, bool) const {
  const Look& look = runtime().look();
  const uint8_t attr = EffectivelyEnabled() ? Colours() : DisabledColours();
  const uint8_t sel = look.selection();
  Rect r = ScreenRect();
  canvas.Fill(r, ' ', attr);
  if (Bordered()) canvas.Frame(r, attr, false);
  Rect in = InnerRect();
  const std::string& t = model_.text();
  const int32_t s0 = SelStart(), s1 = SelStart() + SelLength();
  for (int row = 0; row < in.height; ++row) {
    int line = top_line_ + row;
    if (line >= ViewLineCount()) break;
    int32_t start = ViewLineStart(line), end = ViewLineEnd(line);
    for (int x = 0; x < in.width; ++x) {
      // A line shorter than left_col_ starts beyond its own end and stays blank from the fill
      // above.
      int32_t p = start + left_col_ + x;
      if (p > end) break;
      bool selected = p >= s0 && p < s1;
      if (p == end) {
        // The line break of a selected line shows as one selected blank.
        if (selected && p < model_.length()) canvas.Put(in.top + row, in.left + x, ' ', sel);
        break;
      }
      canvas.Put(in.top + row, in.left + x, static_cast<uint8_t>(t[static_cast<size_t>(p)]), selected ? sel : attr);
    }
  }
}

}  // namespace forms
