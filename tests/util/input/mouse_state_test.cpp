// Mouse driver detection and reset through interrupt 33h.
#include "util/input/mouse_state.h"

#include <gtest/gtest.h>

#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using platform::Registers;

// Tests mouse detection and reset with a scripted handler on interrupt 33h in place of a real
// driver. The handler logs the function numbers it gets, which shows whether the library used the
// full reset 0000h or the software reset 0021h. What the library learns stays in lib.mouse until
// ForgetMouse, so the order of calls within a test matters.
class MouseStateTest : public ::testing::Test {
 protected:
  // A driver that reports `buttons` to a reset and answers the software reset with `soft_ok`.
  void InstallDriver(uint16_t buttons) {
    machine.Hook(0x33, "test mouse driver", [this, buttons](Registers& r) {
      functions.push_back(r.ax);
      if (r.ax == 0x0000) {
        r.ax = 0xFFFF;
        r.bx = buttons;
      } else if (r.ax == 0x0021) {
        // soft_ok is read at each call, so a test can change it after installing the driver. A
        // refused reset leaves the function number in AX.
        r.ax = soft_ok ? 0xFFFF : 0x0021;
      }
    });
  }

  static platform::MachineProfile WithoutMouse(const std::string& dir) {
    platform::MachineProfile p = testing_support::TestProfile(dir);
    p.mouse_buttons = 0;
    return p;
  }

  testing_support::TempDir dir;
  // The members are built in this order: the machine needs the directory's path and the library
  // needs the machine.
  platform::Machine machine{WithoutMouse(dir.path())};
  Library lib{machine};
  std::vector<uint16_t> functions;
  bool soft_ok = true;
};

TEST_F(MouseStateTest, NullOrIretVectorMeansNoDriverAndIsLookedForAgain) {
  EXPECT_EQ(MouseButtonCount(lib), 0);  // the vector points at an IRET
  machine.SetVector(0x33, platform::FarPtr{});
  EXPECT_EQ(MouseButtonCount(lib), 0);
  EXPECT_EQ(MouseReset(lib), 0);
  EXPECT_FALSE(lib.mouse.found);
  InstallDriver(2);
  EXPECT_EQ(MouseButtonCount(lib), 2);
}

TEST_F(MouseStateTest, ButtonCountsAndTheKeptAnswer) {
  struct Case {
    uint16_t reported;
    int16_t expected;
  };
  // A reported FFFFh stands for two buttons, and 0 is raised to 1.
  for (const Case& c : {Case{0xFFFF, 2}, Case{2, 2}, Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.reported);
    testing_support::TempDir d;
    platform::Machine m{WithoutMouse(d.path())};
    Library l(m);
    int resets = 0;
    m.Hook(0x33, "driver", [&](Registers& r) {
      ++resets;
      r.ax = 0xFFFF;
      r.bx = c.reported;
    });
    // The second call must be answered from the kept count, leaving resets at 1. A fresh library
    // for each case keeps one answer from hiding the next.
    EXPECT_EQ(MouseButtonCount(l), c.expected);
    EXPECT_EQ(MouseButtonCount(l), c.expected);
    EXPECT_EQ(resets, 1);
  }
}

TEST_F(MouseStateTest, ResetAsksAgainWithTheSoftwareResetOnceFound) {
  InstallDriver(3);
  EXPECT_EQ(MouseReset(lib), 3);
  lib.mouse.pointer_shown = true;
  EXPECT_EQ(MouseReset(lib), 3);
  EXPECT_FALSE(lib.mouse.pointer_shown);
  soft_ok = false;
  // A failed software reset gives 0 buttons but does not undo the detection.
  EXPECT_EQ(MouseReset(lib), 0);
  EXPECT_TRUE(lib.mouse.found);
  EXPECT_EQ(functions, (std::vector<uint16_t>{0x0000, 0x0021, 0x0021}));
  ForgetMouse(lib);
  EXPECT_FALSE(lib.mouse.found);
}

TEST_F(MouseStateTest, PointerFlagAndButtonSwap) {
  EXPECT_EQ(MousePointerShown(lib), 0);
  lib.mouse.pointer_shown = true;
  EXPECT_EQ(MousePointerShown(lib), -1);
  // The result is the new setting. Three toggles leave the buttons swapped, so ForgetMouse has
  // something to clear.
  EXPECT_EQ(ToggleMouseButtons(lib), -1);
  EXPECT_EQ(ToggleMouseButtons(lib), 0);
  EXPECT_EQ(ToggleMouseButtons(lib), -1);
  ForgetMouse(lib);
  EXPECT_EQ(MousePointerShown(lib), 0);
  EXPECT_FALSE(lib.mouse.buttons_swapped);
}

TEST(MouseStateDriver, MachinesMouseDriverAnswersWithItsButtons) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  p.mouse_buttons = 3;
  platform::Machine machine(p);
  Library lib(machine);
  EXPECT_EQ(MouseReset(lib), 3);
  EXPECT_EQ(MouseButtonCount(lib), 3);
}

}  // namespace
}  // namespace util
