// The registers of the idle interrupt and the time-slice release.
#include "platform/clock/idle_calls.h"

#include "platform/machine/machine.h"

namespace platform::idle {

void DosIdle(Machine& m) {
  Registers r;
  m.Interrupt(0x28, r);
}

bool ReleaseTimeSlice(Machine& m) {
  Registers r;
  r.ax = 0x1680;
  m.Interrupt(0x2F, r);
  return r.al() == 0;
}

}  // namespace platform::idle
