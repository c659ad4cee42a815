// DOS date and time over the BIOS clock: the date moves on at midnight, bad values are refused,
// and setting them sets the real-time clock too.
#include "platform/clock/dos_clock.h"

#include <gtest/gtest.h>

#include "platform/clock/system_timer.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Calls DOS through interrupt 21h on a machine whose stepped clock starts on 15 June 2026 at
// 10:00:00.
class DosClockTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};

  // Each call starts from cleared registers and returns them with the answer, so calls share only
  // the machine's state.
  Registers Dos(uint8_t ah, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.set_ah(ah);
    r.cx = cx;
    r.dx = dx;
    machine.Interrupt(0x21, r);
    return r;
  }
};

// DOS gives plain binary numbers, unlike the BCD of interrupt 1Ah, and counts weekdays from Sunday
// as 0.
TEST_F(DosClockTest, DateAndTimeComeFromTheClocks) {
  Registers date = Dos(0x2A);
  EXPECT_EQ(date.cx, 2026);
  EXPECT_EQ(date.dh(), 6);
  EXPECT_EQ(date.dl(), 15);
  EXPECT_EQ(date.al(), 1);  // Monday
  Registers time = Dos(0x2C);
  EXPECT_EQ(time.ch(), 10);
  EXPECT_EQ(time.cl(), 0);
}

TEST_F(DosClockTest, TheDateMovesOnAtMidnight) {
  EXPECT_EQ(Dos(0x2D, 0x173B, 0x3B00).al(), 0);  // 23:59:59.00
  // CX holds hour and minute, 17h and 3Bh, and DX the second and hundredths.
  machine.timer().Step(40);
  Registers date = Dos(0x2A);
  EXPECT_EQ(date.dh(), 6);
  EXPECT_EQ(date.dl(), 16);
  EXPECT_EQ(date.al(), 2);
  Registers time = Dos(0x2C);
  EXPECT_EQ(time.ch(), 0);
  EXPECT_EQ(time.cl(), 0);
  // 40 ticks are about 2.2 seconds, which takes 23:59:59 to 00:00:01.
  EXPECT_EQ(time.dh(), 1);
}

// The year is a whole number in CX, while DX packs month and day: 021Dh is 29 February, which 2027
// does not have.
TEST_F(DosClockTest, BadValuesAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    uint8_t function;
    uint16_t cx, dx;
  };
  const Case cases[] = {
      {"year before 1980", 0x2B, 1979, 0x0101}, {"year after 2099", 0x2B, 2100, 0x0101},
      {"no 29th of February", 0x2B, 2027, 0x021D}, {"month 13", 0x2B, 2027, 0x0D01},
      {"hour 24", 0x2D, 0x1800, 0x0000},          {"hundredths 100", 0x2D, 0x0000, 0x0064},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Dos(c.function, c.cx, c.dx).al(), 0xFF);
    // Date and time are looked at after every case, so a refused call that changed something shows
    // under its own name.
    EXPECT_EQ(Dos(0x2A).dl(), 15);
    EXPECT_EQ(Dos(0x2C).ch(), 10);
  }
}

TEST_F(DosClockTest, SettingDateAndTimeSetsTheRealTimeClock) {
  EXPECT_EQ(Dos(0x2B, 2028, 0x021D).al(), 0);  // 29 February 2028
  // Setting the time afterwards must keep the date just set.
  EXPECT_EQ(Dos(0x2D, 0x0102, 0x0300).al(), 0);  // 01:02:03
  const CivilTime t = machine.timer().cmos().Now();
  // Comparing the whole value covers all fields of the real-time clock at once.
  EXPECT_EQ(t, (CivilTime{2028, 2, 29, 1, 2, 3}));
  Registers date = Dos(0x2A);
  EXPECT_EQ(date.cx, 2028);
  EXPECT_EQ(date.al(), 2);  // a Tuesday
}

}  // namespace
}  // namespace platform
