// The default machine of a user's run.
#include "platform/machine/machine_profile.h"

#include "platform/printer/printer_sink.h"

namespace platform {

MachineProfile DefaultProfile() {
  MachineProfile p;
  p.printers[0] = DefaultFirstPrinter();
  return p;
}

}  // namespace platform
