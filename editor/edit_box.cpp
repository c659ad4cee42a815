// The edit box's keys and events.
#include "editor/edit_box.h"

#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/line_draw.h"
#include "editor/main_form.h"
#include "editor/screen_toggles.h"
#include "editor/status_line.h"
#include "editor/workspace_lists.h"
#include "util/forms/key_codes.h"
#include "util/forms/text_box.h"
#include "util/input/keyboard_state.h"
#include "util/text/text_search.h"

namespace editor {

namespace key = forms::key;

namespace {

forms::TextBox& Text1(EditorState& s) { return s.Get<forms::TextBox>("Text1"); }
void ClearMessage(EditorState& s) { s.Get<forms::Control>("Label8").SetCaption(""); }

void CommonEnd(EditorState& s) {
  UpdateCaretStatus(s);
  UpdateStatusLine(s);
  s.StatusUpdateFlag = "YES";
  SnapshotEditorText(s);
  s.EditorLines = util::CountFields(s.EditorText, "\r");
  if (s.EditorLines == 0) s.EditorLines = 1;
}

bool AtFirstWindow(const EditorState& s) { return s.WindowStart == 0; }
bool AtLastWindow(const EditorState& s) {
  return s.WindowBlocks == 1 || s.WindowStart + s.WindowBlocks - 1 >= s.BlockCount - 1;
}

// Every move needs a divided item and room to go; the window is written back first.
bool MayMove(EditorState& s, bool at_edge) {
  if (s.BlockCount < 1 || at_edge) {
    ErrorCue(s);
    return false;
  }
  return SaveBlockWindow(s);
}

int32_t Length(EditorState& s, int block) {
  return block >= 0 && block < static_cast<int>(s.BlockLength.size()) ? s.BlockLength[block] : 0;
}

// The caret settles at pos while the new window's text stays hidden, as the window comes in.
template <class Place>
void MoveHidden(EditorState& s, int16_t new_start, Place place) {
  forms::TextBox& text1 = Text1(s);
  s.Counter = static_cast<int16_t>(text1.ForeColor());
  text1.SetForeColor(text1.BackColor());
  s.WindowStart = new_start;
  ClampWindowAndLoad(s);
  place(text1);
  text1.SetForeColor(s.Counter);
  ClearMessage(s);
}

}  // namespace

void FirstWindow(EditorState& s) {
  if (!MayMove(s, AtFirstWindow(s))) return;
  s.WindowStart = 0;
  ClampWindowAndLoad(s);
  Text1(s).SetSelStart(0);
  ClearMessage(s);
}

void LastWindow(EditorState& s) {
  if (!MayMove(s, AtLastWindow(s))) return;
  s.WindowStart = static_cast<int16_t>(s.BlockCount - 3);
  ClampWindowAndLoad(s);
  Text1(s).SetSelStart(static_cast<int32_t>(Text1(s).Text().size()));
  ClearMessage(s);
}

void PreviousWindow(EditorState& s) {
  if (!MayMove(s, AtFirstWindow(s))) return;
  MoveHidden(s, static_cast<int16_t>(s.WindowStart - 1), [&s](forms::TextBox& t) {
    t.SetSelStart(Length(s, s.WindowStart) + s.HalfLength);
    t.SetSelStart(t.SelStart() - s.HalfLength);
  });
}

void NextWindow(EditorState& s) {
  if (!MayMove(s, AtLastWindow(s))) return;
  MoveHidden(s, static_cast<int16_t>(s.WindowStart + 1), [&s](forms::TextBox& t) {
    t.SetSelStart(Length(s, s.WindowStart) + Length(s, s.WindowStart + 1) - s.HalfLength);
    t.SetSelStart(t.SelStart() + s.HalfLength);
    // The key's own Down then goes one line too far; an Up put behind it brings the caret back
    // onto the first line of the block that came in.
    if (s.BlockCount > 1) util::StuffKeys(s.lib, std::string("\0H", 2));
  });
}

namespace {

// Where a terminal sends Alt but no Ctrl with the function keys, Home and End, Alt stands in for
// Ctrl on those keys. (Esc typed before such a key, the Linux console's stand-in, arrives as Ctrl.)
bool AltStandsInForCtrl(int code, int shift) {
  const bool keys = (code >= key::F(1) && code <= key::F(12)) || code == key::kHome || code == key::kEnd;
  return keys && (shift & forms::shift::kAlt) != 0 && (shift & forms::shift::kCtrl) == 0;
}

}  // namespace

void Text1_KeyDown(EditorState& s, int& key_code, int shift) {
  UpdateCaretStatus(s);
  s.StatusUpdateFlag = "NO";
  if (AltStandsInForCtrl(key_code, shift)) shift = (shift & ~forms::shift::kAlt) | forms::shift::kCtrl;
  const bool ctrl = (shift & forms::shift::kCtrl) != 0;
  const int code = key_code;
  if (ctrl && code >= key::F(1) && code <= key::F(10)) {
    InsertLineDrawCharacter(s, code - key::F(1) + 1);
    return;
  }
  if (ctrl && code == key::F(11)) {
    StepLineDrawSet(s, +1);
    return;
  }
  if (ctrl && code == key::F(12)) {
    StepLineDrawSet(s, -1);
    return;
  }
  if (code >= key::F(1) && code <= key::F(12)) {
    CommonEnd(s);
    return;
  }
  if (code == key::kDelete && Text1(s).SelLength() > 0) {
    Text1(s).SetSelText("");
    return;
  }
  if (ctrl && code == key::Ctrl('E')) {
    ToggleEditorWidthKey(s);
    s.StatusUpdateFlag = "YES";
    return;
  }
  if (ctrl && code == key::Ctrl('B')) {
    lblBlanker_Click(s);
    return;
  }
  if (ctrl && code == key::Ctrl('G')) {
    GotoBlock(s);
    CommonEnd(s);
    return;
  }
  if (ctrl && code == key::Ctrl('L')) {
    ToggleLineDrawLegend(s);
    return;
  }
  if (ctrl && code == key::kHome && s.CaretRow == 1) {
    FirstWindow(s);
  } else if (ctrl && code == key::kEnd && s.EditorLines == s.CaretRow) {
    LastWindow(s);
  } else if ((code == key::kPageUp || code == key::kUp) && s.CaretRow == 1) {
    PreviousWindow(s);
  } else if ((code == key::kPageDown || code == key::kDown) && s.EditorLines == s.CaretRow) {
    NextWindow(s);
  }
  CommonEnd(s);
}

void Text1_KeyUp(EditorState& s, int, int) {
  UpdateCaretStatus(s);
  UpdateStatusLine(s);
}

void Text1_GotFocus(EditorState& s) {
  s.StatusUpdateFlag = "YES";
  UpdateProjectCaption(s);
  UpdateCaretStatus(s);
  UpdateStatusLine(s);
  SyncPanelVisibility(s);
}

void Text1_LostFocus(EditorState& s) {
  s.StatusUpdateFlag = "NO";
  SyncPanelVisibility(s);
}

void Text1_Change(EditorState& s) { s.SaveState = ""; }

}  // namespace editor
