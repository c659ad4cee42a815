// The registers of the driver's multiplex functions and of its free-memory query.
#include "platform/xms/xms_calls.h"

#include "platform/machine/machine.h"

namespace platform::xms {

bool DriverPresent(Machine& m) {
  Registers r;
  r.ax = 0x4300;
  m.Interrupt(0x2F, r);
  return r.al() == 0x80;
}

FarPtr DriverEntry(Machine& m) {
  Registers r;
  r.ax = 0x4310;
  m.Interrupt(0x2F, r);
  return {r.es, r.bx};
}

uint16_t LargestFreeKb(Machine& m, FarPtr entry, uint8_t& error) {
  Registers r;
  r.set_ah(0x08);
  r.set_bl(0);
  m.FarCall(entry, r);
  error = r.bl();
  return r.ax;
}

}  // namespace platform::xms
