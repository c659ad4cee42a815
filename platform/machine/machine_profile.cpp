// The default machine of a user's run.
#include "platform/machine/machine_profile.h"

namespace platform {

MachineProfile DefaultProfile() {
  MachineProfile p;
  p.printers[0].present = true;
  return p;
}

}  // namespace platform
