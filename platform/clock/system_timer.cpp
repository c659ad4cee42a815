// The timer tick, interrupts 08h, 1Ch and 1Ah, and the CMOS clock.
#include "platform/clock/system_timer.h"

#include "platform/machine/machine.h"

namespace platform {

SystemTimer::SystemTimer(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
