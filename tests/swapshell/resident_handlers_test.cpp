// The resident handlers driven tick by tick by scripted children: the idle time-out and its
// exit keys, keys that restart the count, and programs started by the child.
#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "tests/swapshell/swap_fixture.h"

namespace swapshell {
namespace {

using platform::ScriptedChild;

// Each test registers a scripted child by file name, sets the time-out and calls Run, which blocks
// until that child's lambda returns. The lambda itself makes the clock move, tick by tick, so the
// tests count exact ticks and need no real time.
class ResidentHandlersTest : public SwapFixture {
 protected:
  ResidentHandlersTest() { Enter(); }
  // Folds the two ways SwapExec reports into one number: 0 for success, otherwise the LibError it
  // left. The child's own exit code is dropped.
  int16_t Run(const char* program) {
    int16_t code = 0;
    int16_t result = kernel->SwapExec(program, "", code);
    return result == 0 ? 0 : lib->LibError;
  }
};

TEST_F(ResidentHandlersTest, IdleTimeOutTypesTheExitKeysAtItsTick) {
  struct Case {
    const char* name;
    int idle_ticks;
    bool ended;
  };
  // The pair stands on both sides of the limit: the keys must not come one tick early and must be
  // there when tick 1620 has passed.
  const Case cases[] = {{"1619 idle ticks do nothing", 1619, false}, {"1620 type the exit keys", 1620, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ended = false;
    std::vector<uint16_t> keys;
    scripts->Add("COMMAND.COM", [&](ScriptedChild& child) {
      child.Ticks(c.idle_ticks);
      while (uint16_t k = child.TakeKey()) keys.push_back(k);
      ended = !keys.empty();
      return uint8_t{0};
    });
    kernel->SetShellTimeout(1620);
    int16_t e = Run("C:\\COMMAND.COM");
    EXPECT_EQ(ended, c.ended);
    if (c.ended) {
      EXPECT_EQ(e, -5);
      // Key words have the scan code in the high byte and the character in the low byte: Enter, e,
      // x, i, t, Enter. The first Enter finishes whatever stands on the command line before the
      // command is typed.
      EXPECT_EQ(keys, (std::vector<uint16_t>{0x1C0D, 0x1265, 0x2D78, 0x1769, 0x1474, 0x1C0D}));
    } else {
      EXPECT_EQ(e, 0);
    }
  }
}

TEST_F(ResidentHandlersTest, ShellAtItsPromptEndsByTheTimeOut) {
  int waited = -1;
  scripts->Add("COMMAND.COM", [&](ScriptedChild& child) {
    // The bound lets a time-out that never comes fail the test, with waited still -1, instead of
    // hanging it.
    for (int tick = 0; tick < 4000; ++tick) {
      if (child.WaitForExit(1)) {
        // The index counts the one-tick waits that returned false before this one, so 1620 means
        // that the 1621st wait saw the exit.
        waited = tick;
        break;
      }
    }
    return uint8_t{0};
  });
  kernel->SetShellTimeout(1620);
  EXPECT_EQ(Run("C:\\COMMAND.COM"), -5);
  EXPECT_EQ(waited, 1620);
}

TEST_F(ResidentHandlersTest, KeyAtTick1600RestartsTheCount) {
  int waited = -1;
  scripts->Add("COMMAND.COM", [&](ScriptedChild& child) {
    for (int tick = 0; tick < 6000; ++tick) {
      // The key is pressed before the wait of the same round, so the new count runs from 1600 and
      // the end comes at 1600 + 1620 = 3220, well inside the 6000 rounds.
      if (tick == 1600) child.Key(0x1E61);  // 'a'
      if (child.WaitForExit(1)) {
        waited = tick;
        break;
      }
    }
    return uint8_t{0};
  });
  kernel->SetShellTimeout(1620);
  EXPECT_EQ(Run("C:\\COMMAND.COM"), -5);
  EXPECT_EQ(waited, 1600 + 1620);
}

TEST_F(ResidentHandlersTest, NoTimeOutWhileAProgramOfTheChildRuns) {
  int depth_seen = -1;
  scripts->Add("LONG.EXE", [&](ScriptedChild& child) {
    // Depth is -1 with no child, 0 in the child itself and 1 in a program which that child starts.
    depth_seen = kernel->depth();
    // More than three times the time-out passes here, so a count that went on during the nested
    // program would have typed its keys.
    child.Ticks(5000);
    EXPECT_EQ(child.TakeKey(), 0);
    return uint8_t{0};
  });
  scripts->Add("COMMAND.COM", [&](ScriptedChild& child) {
    child.Exec("C:\\LONG.EXE", "");
    // Back at the prompt the count starts again.
    EXPECT_TRUE(child.WaitForExit(1621));
    return uint8_t{0};
  });
  kernel->SetShellTimeout(1620);
  EXPECT_EQ(Run("C:\\COMMAND.COM"), -5);
  EXPECT_EQ(depth_seen, 1);
  EXPECT_EQ(kernel->depth(), -1);
}

TEST_F(ResidentHandlersTest, ChildThatEndsByItselfReportsZeroAndTheTableIsPutBack) {
  platform::FarPtr timer = machine.GetVector(0x08), dos = machine.GetVector(0x21);
  platform::FarPtr during{};
  scripts->Add("COMMAND.COM", [&](ScriptedChild& child) {
    during = child.machine().GetVector(0x08);
    EXPECT_EQ(kernel->depth(), 0);
    return uint8_t{0};
  });
  kernel->SetShellTimeout(1620);
  EXPECT_EQ(Run("C:\\COMMAND.COM"), 0);
  EXPECT_NE(during, timer);
  EXPECT_EQ(machine.GetVector(0x08), timer);
  EXPECT_EQ(machine.GetVector(0x21), dos);
}

TEST_F(ResidentHandlersTest, ChildStartsWithTheVectorsOfProgramStart) {
  platform::FarPtr at_start = machine.GetVector(0x1C);
  platform::FarPtr later = machine.RegisterHandler(platform::HandlerKind::Interrupt, "later", [](platform::Registers&) {});
  machine.SetVector(0x1C, later);
  // Address 0x504 lies above the vector table, which ends at 0x3FF. The byte must reach the child
  // unchanged, although vector 1Ch is set back for it.
  machine.memory().Write8(0x504, 0x5A);
  platform::FarPtr seen{};
  scripts->Add("CHILD.EXE", [&](ScriptedChild& child) {
    seen = child.machine().GetVector(0x1C);
    EXPECT_EQ(child.machine().memory().Read8(0x504), 0x5A);
    return uint8_t{0};
  });
  EXPECT_EQ(Run("C:\\CHILD.EXE"), 0);
  EXPECT_EQ(seen, at_start);
  // The vector set back for the child is the program's own again after the call.
  EXPECT_EQ(machine.GetVector(0x1C), later);
}

}  // namespace
}  // namespace swapshell
