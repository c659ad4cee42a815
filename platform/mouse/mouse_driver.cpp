// The mouse driver behind interrupt 33h.
#include "platform/mouse/mouse_driver.h"

#include "platform/machine/machine.h"

namespace platform {

MouseDriver::MouseDriver(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
