// A headless machine with the library on it, for the text routines that hand back ResultString
// or read the country record.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"

namespace text_test {

class TextFixture : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  platform::Machine machine_{testing_support::TestProfile(dir_.path())};
  util::Library lib_{machine_, platform::FarPtr{0x2000, 0}};
};

}  // namespace text_test
