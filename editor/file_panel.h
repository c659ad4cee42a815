// The file panel Picture4: the editor's one dialog for choosing a file, with its drive,
// directory and file lists, pattern options, name box and the action button whose effect follows
// PanelMode; the commands that bring it in; and the report of a failed drive or file access that
// the print panel shares.
#pragma once

#include <string>
#include <string_view>

namespace editor {

struct EditorState;

// Brings the panel in for the current PanelMode.
void ShowFilePanel(EditorState& s);
// Reports a failed drive or file access from the library's last-error value: in the drive list
// the bounded floppy retry, elsewhere the DOS error text with its number.
void ReportDriveError(EditorState& s);
// The panel back on the current drive and directory.
void ResetFilePanel(EditorState& s);

// The refusal of the action button for a typed name; empty when the name passes.
std::string NameRefusal(std::string_view name);

void zfcOpenProject_Click(EditorState& s);
void zfcNewModule_Click(EditorState& s);
void zfcAddModule_Click(EditorState& s);

void Drive1_Change(EditorState& s);
void Drive1_GotFocus(EditorState& s);
void Dir1_Change(EditorState& s);
void Dir1_Click(EditorState& s);
void Dir1_KeyPress(EditorState& s, int key_ascii);
void File1_Click(EditorState& s);
void File1_GotFocus(EditorState& s);
void File1_KeyPress(EditorState& s, int key_ascii);
void File1_PathChange(EditorState& s);
void File1_PatternChange(EditorState& s);
void Option1_Click(EditorState& s);
void Option2_Click(EditorState& s);
void Option3_Click(EditorState& s);
void Option4_Click(EditorState& s);
void txtOption4_KeyPress(EditorState& s, int key_ascii);
void txtOption4_LostFocus(EditorState& s);
void Text2_KeyPress(EditorState& s, int key_ascii);
void Command1_Click(EditorState& s);
void cmdDoneIO_Click(EditorState& s);

}  // namespace editor
