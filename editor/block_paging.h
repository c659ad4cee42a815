// Block paging: the item in the edit box is kept in block files in BLOCKS\ and shown one block,
// or a window of three blocks, at a time; storing the item back into its piece file, dividing a
// newly chosen item, loading and writing back a window, and Goto Block.
#pragma once

#include <string>

namespace editor {

struct EditorState;

void SnapshotEditorText(EditorState& s);
// Stores the item in the edit box back (when it was divided), then divides the chosen List2
// entry (entry 0 when none is chosen) and loads its first window. Nothing when List2 is empty.
void StoreAndLoadItem(EditorState& s);
void LoadBlockWindow(EditorState& s);
void SaveBlockWindow(EditorState& s);
void ClampWindowAndLoad(EditorState& s);
void GotoBlock(EditorState& s);
void lblGotoBlock_Click(EditorState& s);

// The piece file of a List2 entry, as loading reads it and as storing writes it.
std::string ItemFileToLoad(const EditorState& s, const std::string& entry);
std::string ItemFileToStore(const EditorState& s, const std::string& entry);

}  // namespace editor
