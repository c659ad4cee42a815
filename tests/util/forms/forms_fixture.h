// A headless machine with the library and the forms layer on it, and the test driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/forms/forms_test_driver.h"
#include "util/forms/key_codes.h"
#include "util/forms/runtime.h"
#include "util/lib/library.h"

namespace forms_testing {

class FormsFixture : public ::testing::Test {
 protected:
  FormsFixture() {
    driver.on_stall = [](const std::string& what) { ADD_FAILURE() << what; };
  }
  ~FormsFixture() override {
    for (const std::string& f : driver.failures()) ADD_FAILURE() << f;
  }

  // Describes a form of the whole screen and shows it.
  forms::Form& ShowForm(const std::string& name, std::function<void(forms::Form&)> build) {
    ui.Describe(name, [build](forms::Form& f) {
      f.Move(0, 0, 80, 25);
      build(f);
    });
    return ui.Show(name);
  }

  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  util::Library lib{machine, platform::FarPtr{0x2000, 0}};
  forms::Runtime ui{lib};
  forms::FormsTestDriver driver{ui};
};

}  // namespace forms_testing
