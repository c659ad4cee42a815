// Runs one of our programs on a virtual PC of its own: builds the machine from the default
// profile and MACHINE.INI in the program directory, sets up the DOS process (prefix, environment,
// command tail), runs the program's body and turns the ways it ends into the process's exit code.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace platform {

class Machine;

// The program: it ends with DOS's terminate (TerminateProgram); returning ends it with code 0.
using ProgramBody = std::function<void(Machine&)>;

struct ProgramHostOptions {
  // The terminal's seam: attaches the presenter to the built machine before the program runs and
  // returns what detaches it, which runs on every way out. It may throw std::runtime_error (no
  // terminal): the message goes to the error output and the start fails. Empty: no terminal.
  std::function<std::function<void()>(Machine&)> attach_terminal;
};

// Exit codes of the host itself, beside the program's own codes.
inline constexpr int kStartFailed = 1;    // MACHINE.INI refused, the machine could not be built
inline constexpr int kMachineFaulted = 3;  // the program reached an address where nothing lives

// The running executable's host path, from /proc/self/exe.
std::string OwnExecutablePath();

// Runs body as the program at exe_host_path; messages go to err.
int RunProgramAt(const std::string& exe_host_path, int argc, char** argv, const ProgramBody& body,
                 const ProgramHostOptions& options, std::ostream& err);

// The options of a real program run: the presenter attached to the process's terminal.
ProgramHostOptions TerminalProgramOptions();

// RunProgramAt for the running executable, with messages on the standard error output. A real
// program shows its screen on the terminal unless the options say otherwise.
int RunProgram(int argc, char** argv, const ProgramBody& body,
               const ProgramHostOptions& options = TerminalProgramOptions());

}  // namespace platform
