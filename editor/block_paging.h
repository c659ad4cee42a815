// Block paging: the item in the edit box is kept in block files in BLOCKS\ and shown one block,
// or a window of three blocks, at a time; storing the item back into its piece file, dividing a
// newly chosen item, loading and writing back a window, and Goto Block.
#pragma once

namespace editor {

struct EditorState;

void SnapshotEditorText(EditorState& s);
// Stores the item in the edit box back (when it was divided), then divides the chosen List2
// entry (entry 0 when none is chosen) and loads its first window. Nothing when List2 is empty.
// False when the item could not be stored: the edit box and its blocks then stay as they were,
// and the message line says so.
bool StoreAndLoadItem(EditorState& s);
// False when a block of the window could not be read: the edit box keeps the window it shows.
bool LoadBlockWindow(EditorState& s);
// False when the window could not be written back: its blocks keep their old text, the message
// line says so, and the edit box must not be given another window.
bool SaveBlockWindow(EditorState& s);
bool ClampWindowAndLoad(EditorState& s);
void GotoBlock(EditorState& s);
void lblGotoBlock_Click(EditorState& s);

}  // namespace editor
