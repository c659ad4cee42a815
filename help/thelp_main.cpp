// THELP's entry: the library starts with the help viewer's display record; the viewer's own work
// joins here as it is built.
#include "platform/dos/dos_kernel.h"
#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "util/lib/display_record.h"
#include "util/lib/last_error.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"

int main(int argc, char** argv) {
  return platform::RunProgram(argc, argv, [](platform::Machine& machine) {
    util::Library lib(machine);
    util::DisplayRecord record;
    util::LibStartup(lib, record);
    if (util::LibLastError(lib) != 0) {
      util::LibShutdown(lib);
      platform::TerminateProgram(machine, 0);
    }
    util::LibShutdown(lib);
    platform::TerminateProgram(machine, 0);
  });
}
