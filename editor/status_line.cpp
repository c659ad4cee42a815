// Caret status and status line.
#include "editor/status_line.h"

#include <string>

#include "editor/editor_state.h"
#include "util/forms/label.h"
#include "util/forms/text_box.h"
#include "util/input/keyboard_state.h"
#include "util/text/text_search.h"

namespace editor {

// The caret is refreshed first because the status line shows CaretRow and raises EditorLines from
// it. Without the "YES" flag the status line is still redrawn, with the last known row.
void Timer1_Timer(EditorState& s) {
  if (s.StatusUpdateFlag == "YES") RefreshCaretStatus(s);
  UpdateStatusLine(s);
}

void UpdateCaretStatus(EditorState& s) {
  forms::TextBox& text1 = s.Get<forms::TextBox>("Text1");
  const std::string& text = text1.Text();
  // With no text and at most one block there is no position to show, so the labels and caret
  // fields keep their last values.
  if (text.empty() && s.BlockCount <= 1) return;
  forms::Control& label1 = s.Get<forms::Control>("Label1");
  // During a selection the caret fields are not updated; they hold the position from before it.
  if (text1.SelLength() > 0) {
    label1.SetCaption("SELECTING TEXT");
    label1.SetForeColor(12);
    return;
  }
  s.Get<forms::Control>("Label8").SetCaption("");
  label1.SetForeColor(3);
  s.CaretPos = text1.SelStart();
  s.HalfLength = (static_cast<int32_t>(text.size()) - s.CaretPos) / 2;
  if (s.CaretPos == 0) {
    s.CaretRow = 1;
    s.CaretCol = 1;
  } else {
    const std::string_view before(text.data(), static_cast<size_t>(s.CaretPos));
    // An empty first line counts as a field too, as it would with a letter put in front.
    s.CaretRow = util::CountFields(before, "\r") + (before.front() == '\r' ? 1 : 0);
    if (s.CaretRow < 1) s.CaretRow = 1;
    const size_t last_cr = before.rfind('\r');
    if (s.CaretRow == 1 || last_cr == std::string_view::npos) {
      s.CaretCol = s.CaretPos + 1;
    } else {
      // Steps past the CR and its LF to the first character of the row. For "AB\r\nCD" with the
      // caret at 6, the CR is at 2, p goes from 3 to 4, and the column is 6 - 4 + 1 = 3.
      size_t p = last_cr + 1;  // 1-based position of the CR
      while (p < before.size() && before[p] == '\n') ++p;
      s.CaretCol = s.CaretPos - static_cast<int32_t>(p) + 1;
    }
  }
  s.AbsoluteRow = s.CaretRow;
  // The text box holds only a window of blocks, so the lines of the blocks before it are added.
  // With WindowStart 2, blocks of 100 and 120 lines and caret row 5, the absolute row is 225.
  if (s.BlockCount != 1 && s.WindowStart != 0) {
    s.LinesBeforeWindow = 0;
    for (int b = 0; b < s.WindowStart && b < static_cast<int>(s.BlockLines.size()); ++b) s.LinesBeforeWindow += s.BlockLines[b];
    s.AbsoluteRow = s.LinesBeforeWindow + s.CaretRow;
  }
  label1.SetCaption("ROW: " + std::to_string(s.AbsoluteRow) + " COL: " + std::to_string(s.CaretCol));
  if (s.CaretCol > kColumnWarning || s.CaretPos > kEditBoxCapacity) ErrorCue(s);
}

void UpdateStatusLine(EditorState& s) {
  // EditorLines is only ever raised here, so the row shown never exceeds the line total beside it.
  if (s.EditorLines < s.CaretRow) s.EditorLines = static_cast<int16_t>(s.CaretRow);
  forms::Control& label4 = s.Get<forms::Control>("Label4");
  if (s.WindowBlocks == 3 && s.BlockCount >= 1) {
    label4.SetCaption(std::to_string(s.EditorLines) + " | " + std::to_string(s.CaretRow) + " | " + std::to_string(s.WindowStart));
  } else if (s.BlockCount >= 1) {
    label4.SetCaption("Block 0 of 0");
  }
  // 32100 characters leave 400, below kFreeWarning, so the label turns to colour 12. The figure
  // goes negative once the text passes the capacity.
  const int free = kEditBoxCapacity - static_cast<int>(s.Get<forms::TextBox>("Text1").Text().size());
  forms::Control& label9 = s.Get<forms::Control>("Label9");
  label9.SetForeColor(free < kFreeWarning ? 12 : 8);
  label9.SetCaption("Free: " + std::to_string(free));
  std::string keys;
  // A key that is off adds a blank, so each letter keeps its place in a caption of three
  // characters.
  keys += util::CapsLockState(s.lib) == -1 ? 'C' : ' ';
  keys += util::NumLockState(s.lib) == -1 ? 'N' : ' ';
  keys += util::InsertState(s.lib) == -1 ? 'I' : ' ';
  s.Get<forms::Control>("Label3").SetCaption(keys);
}

}  // namespace editor
