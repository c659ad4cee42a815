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
// False, after a message, when RunProgram or RunArgs cannot be handed to a child: an empty path
// (unset_message says where the path comes from), or too long a path or arguments.
bool ChildRunnable(EditorState& s, std::string_view unset_message);
// The empty-path messages: the compiler and the screen editor are set at Desktop, Environment;
// COMSPEC comes from the host's environment, and without it the platform names COMMAND.COM.
inline constexpr std::string_view kNoCompiler = "No compiler is set: use Desktop, Environment.";
inline constexpr std::string_view kNoScreenEditor = "No screen editor is set: use Desktop, Environment.";
inline constexpr std::string_view kNoComspec =
    "No command interpreter: COMSPEC is empty.\r\nWithout COMSPEC, TARNIVO runs COMMAND.COM of its program directory.";

void zfcShell_Click(EditorState& s);
void ztcShelltoPCB_Click(EditorState& s);
void zrcCompile_Click(EditorState& s);
void zrcRunPPE_Click(EditorState& s);

}  // namespace editor
