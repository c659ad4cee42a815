// Interrupt 28h and the multiplex time-slice release. The multiplex interrupt is shared: every
// other function goes on to the handler that was there before.
#include "platform/clock/idle_services.h"

#include "platform/clock/system_timer.h"
#include "platform/machine/machine.h"

namespace platform {

IdleServices::IdleServices(Machine& machine, SystemTimer& timer) : machine_(machine), timer_(timer) {
  previous_idle_ = machine_.Hook(0x28, "DOS idle", [this](Registers& r) {
    timer_.IdleUntilNextTick();
    machine_.CallInterruptHandler(previous_idle_, r);
  });
  if (!machine_.profile().multitasker) return;
  previous_multiplex_ = machine_.Hook(0x2F, "time-slice release", [this](Registers& r) {
    if (r.ax != 0x1680) {
      machine_.CallInterruptHandler(previous_multiplex_, r);
      return;
    }
    timer_.IdleUntilNextTick();
    r.set_al(0x00);  // the slice was taken
  });
}

}  // namespace platform
