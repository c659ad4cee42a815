// The text box: single-line or multi-line, with a caret, a selection made with Shift and the
// movement keys or with the mouse, insert and overwrite following the BIOS Insert toggle, and a
// view that scrolls both ways to keep the caret in sight. All 256 characters are glyphs; only
// CR LF breaks a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "util/forms/control.h"
#include "util/forms/text_model.h"

namespace forms {

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, Control* container);

  const std::string& Text() const { return model_.text(); }
  // Replaces the whole text (caret to 0) and raises Change.
  void SetText(std::string_view text);
  // 0-based caret or selection start.
  int32_t SelStart() const { return std::min(anchor_, caret_); }
  int32_t SelLength() const { return anchor_ > caret_ ? anchor_ - caret_ : caret_ - anchor_; }
  std::string SelText() const;
  // Puts the caret at pos (past the end: at the end) with no selection.
  void SetSelStart(int32_t pos);
  // Selects count characters from SelStart.
  void SetSelLength(int32_t count);
  // Replaces the selection, or inserts at the caret; SelStart stays at the start of the new
  // text, SelLength becomes 0. Raises Change.
  void SetSelText(std::string_view text);
  bool MultiLine() const { return multiline_; }
  void SetMultiLine(bool on);

  // The view: first line shown and first column shown.
  int TopLine() const { return top_line_; }
  int LeftColumn() const { return left_col_; }
  // The caret's line and column in the text.
  int CaretLine() const;
  int CaretColumn() const;
  // The screen cell of the caret when it lies in the view.
  std::optional<std::pair<int, int>> CaretCell() const;
  const TextModel& model() const { return model_; }

  bool Focusable() const override { return true; }
  void Paint(Canvas& canvas, bool focused) const override;
  bool OwnKey(const KeyStroke& key) override;
  void MouseDown(int row, int col, bool double_click, int shift) override;
  void MouseDrag(int row, int col) override;
  uint8_t AccessChar() const override { return 0; }

 protected:
  void Moved() override { KeepCaretInView(); }

 private:
  int ViewLineCount() const;
  int32_t ViewLineStart(int line) const;
  int32_t ViewLineEnd(int line) const;
  int ViewLineOf(int32_t pos) const;
  int Rows() const;
  int Columns() const;
  void KeepCaretInView();
  void MoveCaret(int32_t pos, bool extend, bool keep_goal = false);
  void Edit(int32_t pos, int32_t count, std::string_view with, int32_t caret_after);
  void Type(std::string_view chars);
  int32_t PositionAt(int row, int col) const;
  bool IsBreakAt(int32_t pos) const;

  TextModel model_;
  int32_t anchor_ = 0, caret_ = 0;
  int top_line_ = 0, left_col_ = 0;
  int goal_col_ = -1;
  bool multiline_ = false;
};

}  // namespace forms
