// A headless machine with a stepped clock and the library on it, for the keyboard, printer,
// sound and delay routines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/clock/system_timer.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "util/lib/library.h"

namespace input_test {

class InputFixture : public ::testing::Test {
 protected:
  using ProfileMaker = platform::MachineProfile (*)(const std::string& drive_c_dir);
  // The profile is made from the temporary directory, which exists by then.
  explicit InputFixture(ProfileMaker make = testing_support::TestProfile)
      : machine_(make(dir_.path())), lib_(machine_) {}

  platform::Machine& machine() { return machine_; }
  util::Library& lib() { return lib_; }
  uint32_t Ticks() { return machine_.memory().Read32(platform::bda::kTickCount); }

  testing_support::TempDir dir_;

 private:
  platform::Machine machine_;
  util::Library lib_;
};

}  // namespace input_test
