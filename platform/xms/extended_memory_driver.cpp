// Multiplex function 43h and the driver's entry. Functions other than 00h (version) and 08h
// answer "not implemented" (80h), as a driver does for functions it lacks.
#include "platform/xms/extended_memory_driver.h"

#include "platform/machine/machine.h"

namespace platform {

ExtendedMemoryDriver::ExtendedMemoryDriver(Machine& machine)
    : machine_(machine), present_(machine.profile().xms_present), free_kb_(machine.profile().xms_free_kb) {
  if (!present_) return;
  entry_ = machine_.RegisterHandler(HandlerKind::FarCall, "extended-memory driver",
                                    [this](Registers& r) { Entry(r); });
  chained_ = machine_.Hook(0x2F, "extended-memory multiplex", [this](Registers& r) { Multiplex(r); });
}

void ExtendedMemoryDriver::Multiplex(Registers& regs) {
  if (regs.ax == 0x4300) {
    regs.set_al(0x80);
    return;
  }
  if (regs.ax == 0x4310) {
    regs.es = entry_.segment;
    regs.bx = entry_.offset;
    return;
  }
  machine_.CallInterruptHandler(chained_, regs);
}

void ExtendedMemoryDriver::Entry(Registers& regs) {
  if (injected_) {
    regs.ax = 0;
    regs.set_bl(*injected_);
    injected_.reset();
    return;
  }
  switch (regs.ah()) {
    case 0x00:
      regs.ax = 0x0300;
      regs.bx = 0x0300;
      regs.dx = 1;  // the high memory area exists
      break;
    case 0x08:
      // Nothing of it is allocated: the largest block is all that is free. BL stays as it was.
      regs.ax = free_kb_;
      regs.dx = free_kb_;
      break;
    default:
      regs.ax = 0;
      regs.set_bl(0x80);
      break;
  }
}

}  // namespace platform
