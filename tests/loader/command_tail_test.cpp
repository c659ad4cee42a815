// The command tail read from and written to the program prefix.
#include "loader/command_tail.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "tests/support/headless_machine.h"
#include "util/lib/library.h"

namespace {

class CommandTailTest : public ::testing::Test {
 protected:
  // Starts the process anew with the given tail, so a test may call it once per case.
  void Start(const std::string& tail) {
    machine.dos().process().Start(platform::ProcessSetup{"C:\\ED\\TARSYS.EXE", {}, tail});
  }
  // The linear address of the program prefix: the segment times 16.
  uint32_t Psp() { return uint32_t{machine.dos().process().layout().psp_segment} << 4; }

  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  util::Library lib{machine};
};

// Only leading spaces go. A tab is not a blank here and trailing spaces stay. The result is also
// left in lib.ResultString.
TEST_F(CommandTailTest, LeadingBlanksOnlyAreRemoved) {
  struct Case {
    const char* tail;
    const char* expected;
  } cases[] = {{"", ""}, {"   MAIN.TPS  ", "MAIN.TPS  "}, {"\tX", "\tX"}, {"    ", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Start(c.tail);
    EXPECT_EQ(loader::CommandTail(lib), c.expected);
    EXPECT_EQ(lib.ResultString, c.expected);
  }
}

TEST_F(CommandTailTest, SetCommandTailWritesLengthTextCrAndNul) {
  Start(" OLD");
  EXPECT_EQ(loader::SetCommandTail(lib, "NEW TAIL"), 0);
  // The prefix holds the length at 80h and the text from 81h. With 8 characters the CR lands at
  // 89h and the NUL at 8Ah, and neither is counted in the length.
  EXPECT_EQ(machine.memory().Read8(Psp() + 0x80), 8);
  EXPECT_EQ(machine.memory().ReadString(Psp() + 0x81, 8), "NEW TAIL");
  EXPECT_EQ(machine.memory().Read8(Psp() + 0x89), 0x0D);
  EXPECT_EQ(machine.memory().Read8(Psp() + 0x8A), 0x00);
  EXPECT_EQ(loader::CommandTail(lib), "NEW TAIL");
}

TEST_F(CommandTailTest, SetCommandTailRefusesMoreThan125Characters) {
  Start(" OLD");
  // At 125 characters the text ends at FDh, the CR is at FEh and the NUL at FFh, the last byte of
  // the 256-byte prefix; one more would run past it. A refused call leaves the old tail in place.
  EXPECT_EQ(loader::SetCommandTail(lib, std::string(126, 'X')), -1);
  EXPECT_EQ(loader::CommandTail(lib), "OLD");
  EXPECT_EQ(loader::SetCommandTail(lib, std::string(125, 'X')), 0);
  EXPECT_EQ(loader::CommandTail(lib), std::string(125, 'X'));
}

}  // namespace
