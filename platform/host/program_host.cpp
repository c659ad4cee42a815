// The host's start-up and the ways a program ends: its terminate call (ProgramExit), a return
// from its body (terminate with 0, so the exit routines run), or a machine fault.
#include "platform/host/program_host.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/dos/dos_kernel.h"
#include "platform/exec/host_paths.h"
#include "platform/exec/tail_handoff.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"
#include "platform/printer/printer_ports.h"
#include "platform/terminal/terminal_console.h"
#include "platform/machine/machine_ini.h"
#include "platform/machine/program_exit.h"

namespace platform {

namespace {

std::string ProgramName(const std::string& exe_host_path) {
  return std::filesystem::path(exe_host_path).filename().string();
}

// The host's PATH with each directory that a drive holds in its DOS form.
std::string DosSearchPath(Machine& machine) {
  const char* host = std::getenv("PATH");
  if (!host) return {};
  std::string result;
  std::istringstream in(host);
  std::string dir;
  // Splits at the host's colons and joins with DOS's semicolons, keeping the order of the search.
  // Empty entries and directories that no drive holds drop out, so the result can be empty.
  while (std::getline(in, dir, ':')) {
    if (dir.empty()) continue;
    std::optional<std::string> dos = machine.files().HostToDosPath(dir);
    if (!dos) continue;
    if (!result.empty()) result += ';';
    result += *dos;
  }
  return result;
}

// Needs a machine whose drives are in place, since the paths are translated through them. A
// program outside every drive throws, which RunProgramAt reports as a failed start.
ProcessSetup SetupFor(Machine& machine, const std::string& exe_host_path, int argc, char** argv) {
  ProcessSetup setup;
  std::optional<std::string> program = machine.files().HostToDosPath(exe_host_path);
  if (!program) throw std::runtime_error("no drive holds the program's directory " + exe_host_path);
  setup.program_path = *program;

  std::string comspec;
  // A COMSPEC from the host is passed on as it stands, without translation. Otherwise the path is
  // COMMAND.COM in the program's own directory, or the one in the root of C: when no drive holds
  // that directory.
  if (const char* host = std::getenv("COMSPEC")) {
    comspec = host;
  } else {
    const std::string dir = std::filesystem::path(exe_host_path).parent_path().string();
    comspec = machine.files().HostToDosPath(dir + "/COMMAND.COM").value_or("C:\\COMMAND.COM");
  }
  setup.environment.push_back("COMSPEC=" + comspec);
  setup.environment.push_back("PATH=" + DosSearchPath(machine));

  // A handed-over tail wins over the arguments. The argument of value_or is evaluated either way,
  // so TailFromArguments runs even when its result is dropped.
  std::string tail = TakeHandedTail(exe_host_path).value_or(TailFromArguments(machine.files().drives(), argc, argv));
  if (tail.size() > DosProcess::kMaxTail) tail.resize(DosProcess::kMaxTail);
  setup.command_tail = tail;
  return setup;
}

// Runs the detach on every way out; Now() runs it early, so that a message about the end is
// written on a terminal that is itself again.
struct Detach {
  std::function<void()> run;
  void Now() {
    // run is emptied before the call, so the destructor does nothing after an early Now(), and the
    // detach happens once.
    if (run) std::exchange(run, nullptr)();
  }
  ~Detach() { Now(); }
};

}  // namespace

std::string OwnExecutablePath() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

int RunProgramAt(const std::string& exe_host_path, int argc, char** argv, const ProgramBody& body,
                 const ProgramHostOptions& options, std::ostream& err) {
  const std::string name = ProgramName(exe_host_path);
  MachineProfile profile = DefaultProfile();
  const std::string ini = (std::filesystem::path(exe_host_path).parent_path() / "MACHINE.INI").string();
  // The settings must be in the profile before the machine is built from it.
  IniResult read = ApplyMachineIniFile(ini, profile);
  if (!read.ok) {
    err << name << ": " << read.message << "\n";
    return kStartFailed;
  }

  std::unique_ptr<Machine> machine;
  // Declared after machine and so destroyed before it: the detach still finds the machine alive on
  // every return. Both stand outside the try block because the program runs after it.
  Detach detach;
  try {
    machine = std::make_unique<Machine>(profile);
    machine->printers().SetProgramDirectory(std::filesystem::path(exe_host_path).parent_path().string());
    // The program starts in the directory it was started from, as a DOS program does.
    std::error_code no_cwd;
    // The error_code form does not throw when the current directory is gone; the drives then keep
    // the directories they had.
    const std::filesystem::path here = std::filesystem::current_path(no_cwd);
    if (!no_cwd) EnterHostDirectory(machine->files().drives(), here.string());
    machine->dos().process().Start(SetupFor(*machine, exe_host_path, argc, argv));
    // Attaching comes last, so a failure in the steps before it is reported on a terminal not yet
    // taken over. If attaching itself throws, run stays empty and nothing is detached.
    if (options.attach_terminal) detach.run = options.attach_terminal(*machine);
  } catch (const std::exception& e) {
    err << name << ": cannot start: " << e.what() << "\n";
    return kStartFailed;
  }

  try {
    body(*machine);
    // A body that returns joins the path of one that terminates itself: the end arrives as
    // ProgramExit in the handler below.
    TerminateProgram(*machine, 0);
  } catch (const ProgramExit& exit) {
    return exit.code;
  } catch (const MachineFault& fault) {
    // Waiting for the destructor would be too late, as the message is written before the return.
    detach.Now();
    err << name << ": machine fault: " << fault.what() << "\n";
    return kMachineFaulted;
  } catch (const std::exception& e) {
    detach.Now();
    err << name << ": " << e.what() << "\n";
    return kMachineFaulted;
  }
}

ProgramHostOptions TerminalProgramOptions() {
  ProgramHostOptions options;
  options.attach_terminal = AttachTerminal;
  return options;
}

int RunProgram(int argc, char** argv, const ProgramBody& body, const ProgramHostOptions& options) {
  return RunProgramAt(OwnExecutablePath(), argc, argv, body, options, std::cerr);
}

}  // namespace platform
