// The save logic: every command that would lose unsaved work, and the two save commands, end in
// SaveDispatcher. It writes the edit box back into its piece, rebuilds every module from its
// pieces in TEMP\TEMP2\, writes the modules to their places, writes project files and the state
// file, and has the loader reload when the set of files changed. Every file it writes for the
// user is replaced through a scratch file beside it; a failure says which file and why, leaves
// the old file in place and leaves the work unsaved.
#pragma once

#include <string>

namespace editor {

struct EditorState;

// False when there was work to save and it was not all written: a write failed, or a name prompt
// or the question for the editor's contents was declined. SaveState then stays as it was.
bool SaveDispatcher(EditorState& s);
void zfcSaveModule_Click(EditorState& s);
void zfcSaveProject_Click(EditorState& s);

// The save case (3 to 8) from BlockCount, the start item and the project.
int ClassifySaveCase(const EditorState& s);
// Checks and completes the name in Tmp; Msg becomes "BADNAME" when it is refused.
void ValidateFileName(EditorState& s);

}  // namespace editor
