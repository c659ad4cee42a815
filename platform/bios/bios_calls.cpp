// Interrupts 11h and 12h, which take no input and answer in AX.
#include "platform/bios/bios_calls.h"

#include "platform/machine/machine.h"

namespace platform::bios {

uint16_t EquipmentList(Machine& m) {
  Registers r;
  m.Interrupt(0x11, r);
  return r.ax;
}

uint16_t MemorySizeKb(Machine& m) {
  Registers r;
  m.Interrupt(0x12, r);
  return r.ax;
}

}  // namespace platform::bios
