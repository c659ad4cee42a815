// THELP's entry: the help viewer on the program's machine on the real terminal.
#include "help/help_main.h"
#include "help/help_state.h"
#include "platform/dos/dos_kernel.h"
#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal_console.h"
#include "util/forms/runtime.h"
#include "util/lib/library.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [](platform::Machine& machine) {
    util::Library lib(machine);
    forms::Runtime forms_layer(lib);
    help::HelpState state(lib, forms_layer);
    help::HelpMain(state);
    platform::TerminateProgram(machine, 0);
  }, platform::ProgramHostOptions{platform::AttachTerminal});
}
