// Width toggle and screen blanker.
#include "editor/screen_toggles.h"

#include "editor/editor_state.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace editor {

namespace {

// The edit box moved aside (Left not 0) means a panel stands in its place.
bool PanelInPlaceOfEditBox(EditorState& s) { return s.Get<forms::Control>("Text1").Left() != 0; }

}  // namespace

void ToggleEditorWidth(EditorState& s) {
  forms::Control& text1 = s.Get<forms::Control>("Text1");
  forms::Control& side = s.Get<forms::Control>("Picture2");
  forms::Control& sizer = s.Get<forms::Control>("lblESizer");
  if (text1.Width() == 52) {
    sizer.SetCaption("Ctrl-&E Max");
    text1.SetWidth(78);
    side.SetLeft(81);
    side.SetVisible(false);
  } else {
    sizer.SetCaption("Ctrl-&E Min");
    side.SetLeft(53);
    text1.SetWidth(52);
    side.SetVisible(true);
  }
  SuccessCue(s);
}

void ToggleEditorWidthKey(EditorState& s) {
  if (PanelInPlaceOfEditBox(s)) {
    ErrorCue(s);
    return;
  }
  ToggleEditorWidth(s);
}

void lblESizer_Click(EditorState& s) {
  if (PanelInPlaceOfEditBox(s)) {
    ErrorCue(s);
    return;
  }
  s.StatusUpdateFlag = "NO";
  ToggleEditorWidth(s);
  s.StatusUpdateFlag = "YES";
  s.Get<forms::Control>("Text1").SetFocus();
  s.HelpTopic = "CHANGING THE EDITOR SCREEN WIDTH";
}

void lblBlanker_Click(EditorState& s) {
  s.StatusUpdateFlag = "";
  ErrorCue(s);
  s.form->Hide();
  // Idle gives the time slice away between polls, as a multitasker expects.
  forms::KeyInput& keys = s.ui.keys();
  for (;;) {
    s.ui.Feed();
    if (keys.Take()) break;
    s.ui.Idle();
  }
  s.form->Show();
  s.StatusUpdateFlag = "YES";
  SuccessCue(s);
  s.HelpTopic = "BLANKING THE SCREEN";
}

}  // namespace editor
