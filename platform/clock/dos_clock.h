// DOS date and time (interrupt 21h functions 2Ah-2Dh). DOS keeps the date itself and takes the
// time of day from the BIOS tick count; a midnight seen in the BIOS flag moves the date on.
// Setting either also sets the real-time clock, as DOS 3.3 and later do.
#pragma once

#include <cstdint>

#include "platform/machine/registers.h"

namespace platform {

class Machine;

class DosClock {
 public:
  explicit DosClock(Machine& machine);

 private:
  // Reads the tick count through the BIOS and moves the date on past each midnight seen.
  uint32_t ReadTicks();
  void GetDate(Registers& r);
  void SetDate(Registers& r);
  void GetTime(Registers& r);
  void SetTime(Registers& r);

  Machine& machine_;
  int64_t days_;  // since 1970-01-01
};

}  // namespace platform
