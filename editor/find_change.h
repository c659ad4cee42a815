// Search > Find, Repeat Last Find (F3) and Change, and the find/change panel Frame3.
#pragma once

namespace editor {

struct EditorState;

void zscFind_Click(EditorState& s);
void zscChange_Click(EditorState& s);
void zscRepeatLF_Click(EditorState& s);
void ShowFindChangePanel(EditorState& s);
void cmdFindChangeExe_Click(EditorState& s);
void Command7_Click(EditorState& s);

// The option rules: each sets the options that go with it.
void FindSelText_Click(EditorState& s);
void ChangetoSelText_Click(EditorState& s);
void Option5_Click(EditorState& s);
void Option9_Click(EditorState& s);
void Option11_Click(EditorState& s);

void txtFindText_KeyPress(EditorState& s, int key_ascii);
void txtChangetoText_KeyPress(EditorState& s, int key_ascii);

// Runs the engine on s.Search through the edit box, the block windows and the lists.
void RunSearchAndChange(EditorState& s, bool change);

}  // namespace editor
