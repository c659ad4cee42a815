// The cues, the message line and the titled message box that every editor command uses.
#include "editor/editor_state.h"

#include "util/forms/control.h"
#include "util/forms/runtime.h"

namespace editor {

void SuccessCue(EditorState& s) { util::PlayTune(s.lib, s.SuccessTone); }
void ErrorCue(EditorState& s) { util::PlayTune(s.lib, s.ErrorTone); }

void SetMessageLine(EditorState& s, std::string_view text) {
  s.Get<forms::Control>("Label8").SetCaption(text);
}

const std::string& MessageLine(EditorState& s) { return s.Get<forms::Control>("Label8").Caption(); }

int TarnivoBox(EditorState& s, std::string_view text, int style) {
  s.LastAnswer = static_cast<int16_t>(s.ui.MsgBox(text, style, "TARNIVO"));
  return s.LastAnswer;
}

}  // namespace editor
