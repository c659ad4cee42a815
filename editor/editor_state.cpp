// The cues every editor command sounds.
#include "editor/editor_state.h"

namespace editor {

void SuccessCue(EditorState& s) { util::PlayTune(s.lib, s.SuccessTone); }
void ErrorCue(EditorState& s) { util::PlayTune(s.lib, s.ErrorTone); }

}  // namespace editor
