// The module commands that need no list of files: Save As from the file panel's action button,
// and Remove Module, which the loader carries out before the editor reloads.
#pragma once

namespace editor {

struct EditorState;

void zfcSaveAs_Click(EditorState& s);
// The action button in mode "Save": writes the chosen module or text file, or the untitled text,
// to the name in Tmp.
void SaveFileAs(EditorState& s);
void zfcRemoveModule_Click(EditorState& s);

}  // namespace editor
