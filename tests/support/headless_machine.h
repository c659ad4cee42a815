// Builders for unit tests: a small machine profile with no terminal, a stepped clock and drive
// C: mapped onto a temporary directory.
#pragma once

#include <memory>

#include "platform/machine/machine.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A profile for tests: stepped clock, no printers, drive C: at the given host directory.
platform::MachineProfile TestProfile(const std::string& drive_c_host_dir);

}  // namespace testing_support
