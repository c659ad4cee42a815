// The word lists of PPL commands and macros in the command-list panel Frame2: load, add, remove,
// paste into the edit box, and Done, which writes the list back to its file.
#pragma once

namespace editor {

struct EditorState;

inline constexpr int kListLineLimit = 32500;
inline constexpr int kItemLimit = 76;

void ztcPPECmdList_Click(EditorState& s);
void ztcMacroList_Click(EditorState& s);
void ShowCommandListPanel(EditorState& s);
void List3_GotFocus(EditorState& s);
void cmdIAdd_Click(EditorState& s);
void cmdIRemove_Click(EditorState& s);
void cmdIPaste_Click(EditorState& s);
void cmdIDone_Click(EditorState& s);

}  // namespace editor
