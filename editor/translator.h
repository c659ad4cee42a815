// Run > Translate: the whole project translated into a directory named after the project file,
// or one module or text file through the translator panel Frame10, into PPS and INC sources.
#pragma once

#include <string>
#include <string_view>

namespace editor {

struct EditorState;

void zrcTranslate_Click(EditorState& s);
void ShowTranslatorPanel(EditorState& s);
void SetDefaultTranslateTarget(EditorState& s);
// The module list chose an entry (or got the focus with none chosen) while the panel is in.
void TranslatorSourceChosen(EditorState& s);
void Option12_Click(EditorState& s);
void Option18_Click(EditorState& s);
void Text5_KeyPress(EditorState& s, int key_ascii);
void Command8_Click(EditorState& s);
void Command9_Click(EditorState& s);
// Writes the targets: the whole project when TranslateAllFlag is "YES", else the item named in
// Label14 into target_path. True when every target was written.
bool RunTranslator(EditorState& s, const std::string& target_path = {});

// The project file's path cut before its last "." (taken whole without one).
std::string ProjectDirectoryOf(std::string_view project_file);
// A target path whose directory or name would be one of the editor's own work files.
bool IsWorkFileTarget(const EditorState& s, std::string_view target);

}  // namespace editor
