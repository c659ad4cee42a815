// The outside programs the editor starts through the swapping shell: the DOS shell, the screen
// editor, the compiler and the PPE run with the pause shell after them, and the save question
// with the switch prompt that comes before the last three.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

struct EditorState;

enum class OutsideCommand { Compile, RunPpe, ScreenEditor };

// The save question and the switch prompt; nothing on Cancel (the command ends).
std::optional<std::string> AskSaveAndSwitches(EditorState& s, OutsideCommand command);
// Runs RunProgram with RunArgs, then the pause shell.
void RunCompilerOrPpe(EditorState& s);
// False, after a message, when RunProgram or RunArgs cannot be handed to a child: an empty or
// too long path, or too long arguments. what names the program for the user.
bool ChildRunnable(EditorState& s, std::string_view what);

void zfcShell_Click(EditorState& s);
void ztcShelltoPCB_Click(EditorState& s);
void zrcCompile_Click(EditorState& s);
void zrcRunPPE_Click(EditorState& s);

}  // namespace editor
