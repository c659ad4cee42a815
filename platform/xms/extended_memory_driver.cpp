// The extended-memory driver behind the multiplex interrupt 2Fh, function 43h.
#include "platform/xms/extended_memory_driver.h"

#include "platform/machine/machine.h"

namespace platform {

ExtendedMemoryDriver::ExtendedMemoryDriver(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
