// Test profiles.
#include "tests/support/headless_machine.h"

namespace testing_support {

// Starts from the platform's default profile and overrides the clock, the printers and the drive
// list, leaving one drive.
platform::MachineProfile TestProfile(const std::string& drive_c_host_dir) {
  platform::MachineProfile p = platform::DefaultProfile();
  p.clock = platform::ClockMode::Stepped;
  for (auto& lpt : p.printers) lpt = platform::PrinterProfile{};
  p.drives = {{'C', drive_c_host_dir}};
  return p;
}

}  // namespace testing_support
