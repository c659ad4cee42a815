// The registers of the printer BIOS's three functions.
#include "platform/printer/printer_calls.h"

#include "platform/machine/machine.h"

namespace platform::printer {

namespace {

// AH carries the function in and the status out, and DX the index into the BIOS port table; an
// index above 3 or an empty entry gives 01h, time-out.
uint8_t Call(Machine& m, uint8_t function, uint16_t port, uint8_t character = 0) {
  Registers r;
  r.set_ah(function);
  r.set_al(character);
  r.dx = port;
  m.Interrupt(0x17, r);
  return r.ah();
}

}  // namespace

// For a taken byte the status is the one from before it.
uint8_t PrintCharacter(Machine& m, uint16_t port, uint8_t character) { return Call(m, 0x00, port, character); }

uint8_t Initialise(Machine& m, uint16_t port) { return Call(m, 0x01, port); }

uint8_t Status(Machine& m, uint16_t port) { return Call(m, 0x02, port); }

}  // namespace platform::printer
