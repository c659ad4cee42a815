// The Edit menu's text commands (Undo, Cut, Copy, Paste, Append, Delete), Tools > Time / Date
// Stamp and Show Clipboard, and the clipboard viewer panel Frame9.
#pragma once

namespace editor {

struct EditorState;

inline constexpr int kEditorCapacity = 32500;

void zecUndo_Click(EditorState& s);
void zecCut_Click(EditorState& s);
void zecCopy_Click(EditorState& s);
void zecPaste_Click(EditorState& s);
void zecAppend_Click(EditorState& s);
void zecDelete_Click(EditorState& s);
void ztcStamp_Click(EditorState& s);
void ztcShowClip_Click(EditorState& s);
void Command4_Click(EditorState& s);
void Command5_Click(EditorState& s);
void Command6_Click(EditorState& s);
// Text4 := the clipboard when the viewer is in.
void RefreshClipboardViewer(EditorState& s);

}  // namespace editor
