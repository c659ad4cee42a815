// The clipboard commands, the one-level undo, the stamp and the clipboard viewer.
#include "editor/clipboard.h"

#include <string>

#include "editor/block_paging.h"
#include "editor/context_help.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/screen_toggles.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/text/clock_text.h"
#include "util/text/dos_clock_text.h"
#include "util/text/small_helpers.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

forms::TextBox& Text1(EditorState& s) { return s.Get<forms::TextBox>("Text1"); }
forms::Clipboard& Clip(EditorState& s) { return s.ui.clipboard(); }

// A command with nothing to act on opens the help viewer on its own topic.
void NothingToActOn(EditorState& s, const char* topic) {
  ErrorCue(s);
  s.HelpTopic = topic;
  RunContextHelp(s);
}

// The text put at the caret (over the selection), the caret after it.
void InsertAtCaret(EditorState& s, const std::string& text) {
  auto& text1 = Text1(s);
  // The start is read before the replacement, which may move the caret: five characters put in at
  // 10 leave it at 15, whatever length was selected.
  const int32_t start = text1.SelStart();
  text1.SetSelText(text);
  text1.SetSelStart(start + static_cast<int32_t>(text.size()));
  text1.SetFocus();
}

void Deselect(EditorState& s) {
  auto& text1 = Text1(s);
  text1.SetSelLength(0);
  text1.SetFocus();
}

}  // namespace

void RefreshClipboardViewer(EditorState& s) {
  // A hidden viewer is left stale here; ztcShowClip_Click fills it again when it opens.
  if (s.Get<forms::Control>("Frame9").Visible()) s.Get<forms::TextBox>("Text4").SetText(Clip(s).GetText());
}

void zecCut_Click(EditorState& s) {
  auto& text1 = Text1(s);
  if (text1.SelLength() == 0) {
    NothingToActOn(s, "CUTTING TEXT");
  } else {
    // The clipboard must take the selection before the next line empties it, or the text would be
    // lost.
    Clip(s).SetText(text1.SelText());
    text1.SetSelText("");
    Deselect(s);
    // Taken after the removal, so EditorText holds the shortened text, which zecUndo_Click may put
    // back later.
    SnapshotEditorText(s);
    SuccessCue(s);
  }
  RefreshClipboardViewer(s);
}

void zecCopy_Click(EditorState& s) {
  auto& text1 = Text1(s);
  if (text1.SelLength() == 0) {
    NothingToActOn(s, "COPY TEXT");
  } else {
    Clip(s).SetText(text1.SelText());
    // Only the selection is dropped; the text is unchanged, so no snapshot is needed.
    Deselect(s);
    SuccessCue(s);
  }
  RefreshClipboardViewer(s);
}

// Removes the selection without touching the clipboard, so the viewer needs no refresh.
void zecDelete_Click(EditorState& s) {
  auto& text1 = Text1(s);
  if (text1.SelLength() == 0) return NothingToActOn(s, "DELETING TEXT");
  text1.SetSelText("");
  SuccessCue(s);
  SnapshotEditorText(s);
}

void zecAppend_Click(EditorState& s) {
  auto& text1 = Text1(s);
  if (text1.SelLength() == 0) {
    NothingToActOn(s, "APPEND TEXT TO THE CLIPBOARD");
  } else if (Clip(s).GetText().size() + static_cast<std::size_t>(text1.SelLength()) > kEditorCapacity) {
    ErrorCue(s);
    TarnivoBox(s, "Appending the Clipboard contents will exceed the capacity of the Editor.", forms::box::kOk);
    // Leaves before the clipboard is set, so it and the selection stay as they were. A sum exactly
    // at kEditorCapacity is still accepted.
    return;
  } else {
    Clip(s).SetText(Clip(s).GetText() + text1.SelText());
    Deselect(s);
    SuccessCue(s);
  }
  RefreshClipboardViewer(s);
}

void zecPaste_Click(EditorState& s) {
  const std::string clip = Clip(s).GetText();
  // Tested before the insertion, so a refused paste leaves the text alone; a total equal to the
  // capacity passes.
  if (Text1(s).Text().size() + clip.size() > kEditorCapacity) {
    ErrorCue(s);
    TarnivoBox(s,
               "Pasting the Clipboard contents will exceed the capacity of the Editor.\r\n \r\n"
               "Reloading this  subroutine or module will  re-divide it into\r\n"
               "additional  Blocks,  and thus  allowing you to make  further\r\n"
               "changes or retry this function.    To reload: press or click\r\n"
               "its name in the bottom List box, or re-open the file.",
               forms::box::kOk);
    return;
  }
  // The search finds nothing when the clipboard is empty or holds only spaces; a tab or a line
  // break counts as text and is pasted.
  if (clip.find_last_not_of(' ') == std::string::npos) return NothingToActOn(s, "PASTING TEXT");
  InsertAtCaret(s, clip);
  SuccessCue(s);
}

void zecUndo_Click(EditorState& s) {
  s.HelpTopic = "USE OF UNDO";
  // With the flag at 1, the current text is kept in EditorText before UndoText replaces it. A
  // further click with the flag at 0 shows EditorText again and sets the flag back to 1, so the
  // two texts alternate. Without the snapshot first, the edited text could not be brought back.
  if (s.UndoFlag == 1) {
    SnapshotEditorText(s);
    Text1(s).SetText(s.UndoText);
    s.UndoFlag = 0;
  } else {
    Text1(s).SetText(s.EditorText);
    s.UndoFlag = 1;
  }
  SuccessCue(s);
}

void ztcStamp_Click(EditorState& s) {
  s.HelpTopic = "TIME/DATE STAMP";
  int16_t weekday = 0;
  const std::string date_text = util::DateText(s.lib, weekday);
  const std::string time_text = util::TimeText(s.lib, 1);
  std::string stamp;
  // The DOS clock texts stand in only when both texts come back empty.
  if (date_text.empty() && time_text.empty()) {
    stamp = util::DosDateText(s.lib) + "  " + util::DosTimeText(s.lib);
  } else {
    // The date text is read by position, whatever the country's order: month, day, year.
    const int16_t month = static_cast<int16_t>(std::atoi(date_text.substr(0, 2).c_str()));
    // Characters 0 and 1 are the month, 3 and 4 the day, and those from 6 on the year: "03-15-94"
    // gives the name of month 3, then " 15, 94".
    const std::string date = util::MonthName(s.lib, month) + " " + date_text.substr(3, 2) + ", " +
                             (date_text.size() > 6 ? date_text.substr(6) : std::string());
    stamp = time_text + "  " + date;
  }
  InsertAtCaret(s, stamp);
  // The snapshot follows the insertion so that EditorText includes the stamp.
  SnapshotEditorText(s);
  SuccessCue(s);
}

void ztcShowClip_Click(EditorState& s) {
  s.HelpTopic = "CLIPBOARD VIEWER";
  if (s.Get<forms::Control>("Text1").Width() == 52) ToggleEditorWidth(s);
  // Filled directly, because RefreshClipboardViewer does nothing while Frame9 is still hidden.
  s.Get<forms::TextBox>("Text4").SetText(Clip(s).GetText());
  ShowPanel(s, "Frame9");
  Text1(s).SetFocus();
  SuccessCue(s);
}

// Copies the selection or, when there is none, the whole text of the edit box, so it never ends in
// the help viewer as zecCopy_Click can.
void Command4_Click(EditorState& s) {
  auto& text1 = Text1(s);
  if (text1.SelLength() > 0) {
    Clip(s).SetText(text1.SelText());
    Deselect(s);
  } else {
    Clip(s).SetText(text1.Text());
  }
  s.Get<forms::TextBox>("Text4").SetText(Clip(s).GetText());
  SuccessCue(s);
}

void Command5_Click(EditorState& s) {
  Clip(s).Clear();
  // Text4 is a separate copy of the clipboard text, so it has to be emptied as well.
  s.Get<forms::TextBox>("Text4").SetText("");
  SuccessCue(s);
}

// Closing the panel leaves the clipboard contents in place, and the focus goes back to the edit
// box.
void Command6_Click(EditorState& s) {
  HidePanel(s, "Frame9");
  Text1(s).SetFocus();
  SuccessCue(s);
}

}  // namespace editor
