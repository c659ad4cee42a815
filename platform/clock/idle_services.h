// The idle services: the DOS idle interrupt 28h and the multiplex time-slice release (2Fh,
// AX = 1680h). Both sleep until the next tick or input instead of letting the caller spin.
#pragma once

#include "platform/machine/far_pointer.h"

namespace platform {

class Machine;
class SystemTimer;

class IdleServices {
 public:
  IdleServices(Machine& machine, SystemTimer& timer);

 private:
  Machine& machine_;
  SystemTimer& timer_;
  FarPtr previous_idle_;
  FarPtr previous_multiplex_;
};

}  // namespace platform
