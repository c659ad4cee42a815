// The timer tick, interrupts 08h, 1Ch and 1Ah, and the CMOS clock.
#pragma once

namespace platform {

class Machine;

class SystemTimer {
 public:
  explicit SystemTimer(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
