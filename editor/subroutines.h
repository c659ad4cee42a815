// The Edit menu's subroutine commands: New Sub, Move Sub, Copy Sub As and Remove Sub, and the two
// routines that edit the piece map in place. Which module a subroutine belongs to is the piece
// map's say alone, so New, Move and Remove change the pieces and the map and refresh the lists;
// Copy Sub As puts a copy into the target module's text and has the project saved and reloaded.
#pragma once

namespace editor {

struct EditorState;

void zecNewSub_Click(EditorState& s);
void zecMoveSub_Click(EditorState& s);
void zecCopySubAs_Click(EditorState& s);
void zecRemoveSub_Click(EditorState& s);

// Both refuse with a message, changing nothing, when the piece map is missing or empty; the map
// is rewritten through a scratch file. True when the map now holds the change.
bool RemoveSubFromMap(EditorState& s);
bool InsertSubIntoMap(EditorState& s);

}  // namespace editor
