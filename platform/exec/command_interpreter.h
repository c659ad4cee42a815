// The platform's command interpreter, COMMAND.COM: what it runs for a command tail. Without
// arguments it becomes the user's login shell, set up so that EXIT in any case ends it; with
// "/c NAME args" it becomes NAME (a .BAT file read by the shell as a script) with the words as
// separate arguments, none of them interpreted by a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class DriveMap;

struct InterpreterPlan {
  std::string path;                    // what to exec; empty: nothing to run
  std::vector<std::string> arguments;  // argv, the program name first
  std::vector<std::string> environment_changes;  // NAME=value, or NAME alone to remove it
  std::string startup_file_text;  // written to the start-up descriptor before the exec
  bool search_path = false;  // path is a bare name for the host's program search
  std::string error;         // the message when the command cannot run
};

// drives: the drive map with the interpreter's directory as the current one; shell: the user's
// login shell; startup_descriptor: an open, nameless file that a start-up text may be written to
// (-1: none), which the shell reads through /dev/fd; user_env: the value of ENV before;
// search_directories: the host directories of PATH, where a batch file is looked for after the
// current directory, as DOS looks along its PATH.
InterpreterPlan PlanInterpreter(const std::string& tail, DriveMap& drives, const std::string& shell,
                                int startup_descriptor, const std::optional<std::string>& user_env,
                                const std::vector<std::string>& search_directories = {});

// The start-up text for a shell of the Bourne family: the user's own start-up file first, then a
// function for every spelling of EXIT but the shell's own "exit". It first closes its own
// descriptor, with a builtin: a program run for it would be a child of the shell on the screen.
std::string ExitStartupText(const std::string& user_startup, int own_descriptor,
                            const std::string& restore_env_line);

}  // namespace platform
