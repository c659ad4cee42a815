// TARNIVO's entry: the swapping shell's entry stub runs first, then the editor's main form is
// loaded and shown and the forms layer's event loop runs until the quit routine ends the program.
#include <cstdio>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "util/forms/runtime.h"
#include "util/lib/library.h"

int main(int argc, char** argv) {
  std::optional<std::string> failure;
  const int code = platform::RunProgram(argc, argv, [&failure](platform::Machine& machine) {
    util::Library lib(machine);
    swapshell::SwapKernel shell(machine, lib);
    shell.EntryStub(machine.dos().process().current_psp());
    forms::Runtime ui(lib);
    editor::EditorState state(lib, ui, shell);
    try {
      editor::ProgramEntry(state);
    } catch (const editor::LibraryStartFailure& e) {
      failure = e.what();
      platform::TerminateProgram(machine, 1);
    }
    platform::TerminateProgram(machine, 0);
  });
  // Written once the terminal is given back, so that the message stays readable.
  if (failure) std::fprintf(stderr, "TARNIVO.EXE: %s\n", failure->c_str());
  return code;
}
