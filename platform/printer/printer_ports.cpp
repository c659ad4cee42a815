// The parallel printer ports, their status and interrupt 17h.
#include "platform/printer/printer_ports.h"

#include "platform/machine/machine.h"

namespace platform {

PrinterPorts::PrinterPorts(Machine& machine) : machine_(machine) { (void)machine_; }

}  // namespace platform
