// The edit box's own keys: paging between block windows at the window's edges, the Ctrl keys of
// the action labels, the line-draw keys; its focus and change events.
#pragma once

namespace editor {

struct EditorState;

void Text1_KeyDown(EditorState& s, int& key_code, int shift);
void Text1_KeyUp(EditorState& s, int key_code, int shift);
void Text1_GotFocus(EditorState& s);
void Text1_LostFocus(EditorState& s);
void Text1_Change(EditorState& s);

// The window moves of the paging keys; each sounds the error cue when it cannot go further.
void FirstWindow(EditorState& s);
void LastWindow(EditorState& s);
void PreviousWindow(EditorState& s);
void NextWindow(EditorState& s);

}  // namespace editor
