// DOS console output through interrupt 29h and the teletype, and direct console input.
#include "platform/dos/console_output.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/keyboard/keyboard_bios.h"
#include "platform/video/video_bios.h"
#include "tests/support/headless_machine.h"
#include "tests/support/screen_text.h"

namespace platform {
namespace {

// The tests call the character functions of interrupt 21h on a headless machine and read the
// effect from the screen, the cursor, the returned registers or a hook on interrupt 29h. Keys for
// direct input are pressed beforehand through the keyboard BIOS. The machine's profile uses the
// temporary directory, so dir is declared first and outlives the machine.
class ConsoleOutputTest : public ::testing::Test {
 protected:
  // The registers are passed and returned by value, so a test can use the same input set for
  // several calls.
  Registers Dos(uint8_t function, Registers r = {}) {
    r.set_ah(function);
    machine.Interrupt(0x21, r);
    return r;
  }
  void Out(uint8_t function, char c) {
    Registers r;
    r.set_dl(static_cast<uint8_t>(c));
    Dos(function, r);
  }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(ConsoleOutputTest, StringOutputStopsAtTheDollarAndActsOnCrLf) {
  // The linear address 20000h is 2000h:0000h, the segment times 16 plus the offset, which DS:DX
  // gives below.
  const uint32_t at = 0x20000;
  machine.memory().WriteString(at, "one\r\ntwo$three");
  Registers r;
  r.ds = 0x2000;
  r.dx = 0;
  EXPECT_EQ(Dos(0x09, r).al(), '$');
  EXPECT_EQ(testing_support::ScreenRow(machine, 0), "one");
  EXPECT_EQ(testing_support::ScreenRow(machine, 1), "two");
  EXPECT_EQ(machine.video().Cursor(0).column, 3);
}

TEST_F(ConsoleOutputTest, CharacterOutputExpandsTabsAndRawOutputDoesNot) {
  Out(0x02, 'a');
  Out(0x02, '\t');
  Out(0x02, 'b');
  // The tab starts in column 1 and writes seven blanks, which puts the b at the stop in column 8.
  EXPECT_EQ(testing_support::ScreenRow(machine, 0), "a       b");
  Out(0x02, '\r');
  Out(0x02, '\n');
  Out(0x06, '\t');
  EXPECT_EQ(machine.video().Snapshot().CharAt(1, 0), 0x09);
}

TEST_F(ConsoleOutputTest, EveryCharacterPassesThroughInterrupt29h) {
  std::string seen;
  // The handler captures this by reference because Hook returns the earlier handler only after the
  // lambda has been made.
  FarPtr previous{};
  previous = machine.Hook(0x29, "watch", [&](Registers& r) {
    seen.push_back(static_cast<char>(r.al()));
    machine.CallInterruptHandler(previous, r);
  });
  Out(0x02, 'x');
  Out(0x06, 'y');
  // The cursor is in column 2 by now, so the tab arrives at the hook as six blanks.
  Out(0x02, '\t');
  EXPECT_EQ(seen, "xy      ");
}

TEST_F(ConsoleOutputTest, TabGivesTheBlanksToTheNextStopWhereverTheCharactersGo) {
  // A hook that keeps the characters away from the screen leaves the cursor where it was; the
  // tab still ends at its stop instead of writing blanks for ever.
  struct Case {
    const char* name;
    bool chain;
    uint8_t column;
    size_t blanks;
  };
  // Stops are eight columns apart: from column 3 there are five blanks to go, and from column 8,
  // itself a stop, a full eight.
  const Case cases[] = {
      {"on to the teletype", true, 3, 5},
      {"swallowed by a hook", false, 3, 5},
      {"swallowed at a stop", false, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir d;
    Machine m{testing_support::TestProfile(d.path())};
    size_t seen = 0;
    FarPtr previous{};
    previous = m.Hook(0x29, "watch", [&](Registers& r) {
      // A tab needs at most eight blanks, so passing 80 means a loop without end, and the
      // exception turns it into a failed test.
      if (++seen > 80) throw std::runtime_error("the tab does not end");
      if (c.chain) m.CallInterruptHandler(previous, r);
    });
    Registers at;
    at.set_ah(0x02);
    at.set_dl(c.column);
    m.Interrupt(0x10, at);
    Registers tab;
    tab.set_ah(0x02);
    tab.set_dl('\t');
    EXPECT_NO_THROW(m.Interrupt(0x21, tab));
    EXPECT_EQ(seen, c.blanks);
  }
}

TEST_F(ConsoleOutputTest, DirectInputReportsNothingWaitingThenAnExtendedKeyInTwoCalls) {
  Registers r;
  // With FFh in DL, function 06h reads a key instead of writing a character.
  r.set_dl(0xFF);
  Registers none = Dos(0x06, r);
  EXPECT_TRUE(none.Test(Flag::Zero));
  EXPECT_EQ(none.al(), 0);

  // F1 has no character, only scan code 3Bh. The first call gives 0 with the zero flag clear, the
  // second gives 3Bh, and only then comes the a.
  machine.keyboard().Press(KeyStroke{0x3B00, 0});  // F1
  machine.keyboard().Press(KeyStroke{0x1E61, 0});  // a
  Registers first = Dos(0x06, r);
  EXPECT_FALSE(first.Test(Flag::Zero));
  EXPECT_EQ(first.al(), 0);
  EXPECT_EQ(Dos(0x06, r).al(), 0x3B);
  EXPECT_EQ(Dos(0x06, r).al(), 'a');
  EXPECT_TRUE(Dos(0x06, r).Test(Flag::Zero));
}

}  // namespace
}  // namespace platform
