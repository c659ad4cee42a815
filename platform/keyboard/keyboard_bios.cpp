// The keyboard BIOS: type-ahead buffer, shift states, interrupts 09h and 16h.
#include "platform/keyboard/keyboard_bios.h"

#include "platform/machine/machine.h"

namespace platform {

KeyboardBios::KeyboardBios(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
