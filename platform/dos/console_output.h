// DOS console output: functions 02h, 06h and 09h write through interrupt 29h (fast console
// output), whose default handler is the BIOS teletype; function 06h also reads the keyboard
// without waiting.
#pragma once

namespace platform {

class Machine;
class DosKernel;

// Installs the interrupt 29h handler and claims the three functions of interrupt 21h.
void ProvideConsoleOutput(Machine& machine, DosKernel& dos);

}  // namespace platform
