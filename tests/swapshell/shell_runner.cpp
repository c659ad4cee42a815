// A program for the interactive test: like TARNIVO after a compile, it keeps two lines at the
// bottom with the return prompt on row 25, sets an idle time-out and runs the command
// interpreter named on its command line through the swapping shell, on the real terminal.
// Usage: shell_runner COMMAND.COM-path ticks. Its exit code is 0, or -LibError after a failure.
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/dos/dos_kernel.h"
#include "platform/host/program_host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal_console.h"
#include "swapshell/swap_kernel.h"
#include "util/lib/display_record.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"

int main(int argc, char** argv) {
  platform::ProgramHostOptions options;
  options.attach_terminal = platform::AttachTerminal;
  return platform::RunProgram(
      argc, argv,
      [](platform::Machine& machine) {
        util::Library lib(machine);
        swapshell::SwapKernel kernel(machine, lib);
        uint16_t psp = machine.dos().process().current_psp();
        kernel.EntryStub(psp);
        util::DisplayRecord record;
        util::LibStartup(lib, record);

        uint32_t tail_at = (uint32_t{psp} << 4) + 0x80;
        std::string tail = machine.memory().ReadString(tail_at + 1, machine.memory().Read8(tail_at));
        std::istringstream words(tail);
        std::string comspec;
        uint16_t ticks = 0;
        words >> comspec >> ticks;

        const std::string prompt = "Type EXIT and press Enter to return, or wait 90 seconds.";
        for (size_t i = 0; i < 80; ++i)
          machine.memory().Write16(0xB8000u + 24 * 160 + static_cast<uint32_t>(i) * 2,
                                   static_cast<uint16_t>(0x1F00 | (i < prompt.size() ? prompt[i] : ' ')));
        kernel.SetShellReservedLines(2);
        kernel.SetShellTimeout(ticks);
        kernel.SetSwapFile("SSHELL.TMP");
        int16_t code = 0;
        int16_t result = kernel.SwapExec(comspec, "", code);
        int16_t error = lib.LibError;
        util::LibShutdown(lib);
        platform::TerminateProgram(machine, static_cast<uint8_t>(result == 0 ? 0 : -error));
      },
      options);
}
