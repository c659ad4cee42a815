// The width toggle of the edit box (Ctrl+E and its label) and the screen blanker (Ctrl+B).
#pragma once

namespace editor {

struct EditorState;

// Wide (78, side panel away) or narrow (52, side panel back); other commands call it too.
void ToggleEditorWidth(EditorState& s);
// The toggle as the user asks for it: refused with the error cue while a panel stands where the
// edit box was.
void ToggleEditorWidthKey(EditorState& s);
void lblESizer_Click(EditorState& s);
void lblBlanker_Click(EditorState& s);

}  // namespace editor
