// The real-time clock: host time plus an offset, BCD or binary and 12- or 24-hour registers per
// status register B, and writes that change only the offset.
#include "platform/clock/cmos_clock.h"

#include <gtest/gtest.h>

#include "platform/clock/system_timer.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Drives the clock through its ports, as a program would, and looks at the result through cmos.
// The members are declared in the order they need each other: the machine's profile uses the
// directory, and cmos refers into the machine, which is destroyed before the directory.
class CmosClockTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  CmosClock& cmos = machine.timer().cmos();

  // The register number goes to port 70h first and selects what port 71h then gives.
  uint8_t Read(CmosRegister r) {
    machine.ports().Out(0x70, static_cast<uint8_t>(r));
    return machine.ports().In(0x71);
  }
  // Takes the raw register value, so the caller has to encode it for the mode now set in status
  // register B.
  void Write(CmosRegister r, uint8_t v) {
    machine.ports().Out(0x70, static_cast<uint8_t>(r));
    machine.ports().Out(0x71, v);
  }
  // Moves the stepped clock on by whole seconds (18.2 ticks each, rounded up).
  void PassSeconds(int s) { machine.timer().Step(static_cast<uint32_t>(s * 18.2065 + 1)); }
};

// Days of the week count from Sunday as 1, so Monday reads 2. The year is split over two
// registers, 20h for the century and 26h for the year within it.
TEST_F(CmosClockTest, RegistersShowTheHostTimeInBcd) {
  // The stepped clock's host time: 2026-06-15, a Monday, at 10:00:00.
  struct Case {
    CmosRegister reg;
    uint8_t value;
  };
  const Case cases[] = {
      {CmosRegister::Seconds, 0x00}, {CmosRegister::Minutes, 0x00},   {CmosRegister::Hours, 0x10},
      {CmosRegister::DayOfWeek, 0x02}, {CmosRegister::DayOfMonth, 0x15}, {CmosRegister::Month, 0x06},
      {CmosRegister::Year, 0x26},    {CmosRegister::Century, 0x20},   {CmosRegister::StatusD, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reg));
    EXPECT_EQ(Read(c.reg), c.value);
  }
}

// In 12-hour mode bit 7 marks the afternoon: 15 o'clock is 3 with that bit, 83h in BCD. Noon is 12
// with the bit, 92h, and midnight is 12 without it, 12h.
TEST_F(CmosClockTest, DataModesFollowStatusRegisterB) {
  struct Case {
    const char* name;
    uint8_t status_b;
    int hour;
    uint8_t hours_register;
  };
  const Case cases[] = {
      {"BCD 24-hour afternoon", kCmosTwentyFourHour, 15, 0x15},
      {"binary 24-hour afternoon", kCmosTwentyFourHour | kCmosBinary, 15, 15},
      {"BCD 12-hour afternoon", 0, 15, 0x83},
      {"BCD 12-hour midnight", 0, 0, 0x12},
      {"BCD 12-hour noon", 0, 12, 0x92},
      {"binary 12-hour morning", kCmosBinary, 11, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hour is set in a known mode, BCD and 24-hour, because the same byte means another hour
    // in other modes.
    Write(CmosRegister::StatusB, kCmosTwentyFourHour);
    // Packs the hour into BCD: 15 gives 1 in the high digit and 5 in the low one, 15h.
    Write(CmosRegister::Hours, static_cast<uint8_t>((c.hour / 10) << 4 | c.hour % 10));
    // Changing the mode changes only how the hour is shown, not the hour.
    Write(CmosRegister::StatusB, c.status_b);
    EXPECT_EQ(Read(CmosRegister::Hours), c.hours_register);
    // Writing back what was read keeps the hour in every mode.
    Write(CmosRegister::Hours, c.hours_register);
    EXPECT_EQ(cmos.Now().hour, c.hour);
  }
}

// The clock starts at 10:00:00, so writing 12 and then 34 moves it by 2 hours and 34 minutes, 9240
// seconds.
TEST_F(CmosClockTest, SettingTheClockChangesOnlyTheOffset) {
  EXPECT_EQ(cmos.offset_seconds(), 0);
  Write(CmosRegister::Hours, 0x12);
  Write(CmosRegister::Minutes, 0x34);
  EXPECT_EQ(cmos.offset_seconds(), 2 * 3600 + 34 * 60);
  // The clock keeps running from the new time with the host's time.
  PassSeconds(5);
  EXPECT_EQ(Read(CmosRegister::Hours), 0x12);
  EXPECT_EQ(Read(CmosRegister::Minutes), 0x34);
  // Five seconds are stepped as 92 ticks, about 5.05 seconds, so the register has reached 5 but
  // not 6.
  EXPECT_EQ(Read(CmosRegister::Seconds), 0x05);
  // The time that passed is the host's and leaves the offset as it was.
  EXPECT_EQ(cmos.offset_seconds(), 2 * 3600 + 34 * 60);
  // A value the register cannot hold changes nothing.
  Write(CmosRegister::Minutes, 0x75);
  EXPECT_EQ(cmos.offset_seconds(), 2 * 3600 + 34 * 60);
}

// A program writes the date one register at a time, so a date that does not exist can stand
// between two writes. From 28 February, writing day 31 first would give 31 February; the day has
// to be kept until the month arrives, or the result would not be 31 March.
TEST_F(CmosClockTest, DateFieldsWrittenInAnyOrderGiveTheDate) {
  struct Case {
    const char* name;
    CivilTime from;
    std::vector<std::pair<CmosRegister, uint8_t>> writes;
    int year, month, day;
  };
  const Case cases[] = {
      {"day first, into a shorter month",
       {2026, 3, 31, 9, 0, 0},
       {{CmosRegister::DayOfMonth, 0x28}, {CmosRegister::Month, 0x02}},
       2026, 2, 28},
      {"month first, out of a short month",
       {2026, 2, 28, 9, 0, 0},
       {{CmosRegister::Month, 0x03}, {CmosRegister::DayOfMonth, 0x31}},
       2026, 3, 31},
      {"day first, past the old month's end",
       {2026, 2, 28, 9, 0, 0},
       {{CmosRegister::DayOfMonth, 0x31}, {CmosRegister::Month, 0x03}},
       2026, 3, 31},
      {"year and century", {2026, 2, 28, 9, 0, 0}, {{CmosRegister::Year, 0x99}, {CmosRegister::Century, 0x19}},
       1999, 2, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own date, so nothing carries over from the writes of the one
    // before.
    cmos.Set(c.from);
    for (auto [reg, value] : c.writes) Write(reg, value);
    const CivilTime now = cmos.Now();
    EXPECT_EQ(now.year, c.year);
    EXPECT_EQ(now.month, c.month);
    EXPECT_EQ(now.day, c.day);
    // Writing date registers must leave the time of day alone.
    EXPECT_EQ(now.hour, 9);
  }
}

// Each Read writes the index port once and reads the data port once. Two reads give a count of 2,
// so choosing a register does not run the hook.
TEST_F(CmosClockTest, ReadHookRunsBeforeEveryDataRead) {
  int reads = 0;
  cmos.SetReadHook([&] { ++reads; });
  Read(CmosRegister::Seconds);
  Read(CmosRegister::Minutes);
  EXPECT_EQ(reads, 2);
}

// Functions 3 and 2 set and read the time, 5 and 4 the date, all in BCD. The carry flag reports a
// refused value.
TEST_F(CmosClockTest, BiosClockServiceReadsAndSetsInBcd) {
  Registers r;
  r.set_ah(0x03);
  r.set_ch(0x23);
  r.set_cl(0x59);
  r.set_dh(0x30);
  machine.Interrupt(0x1A, r);
  EXPECT_FALSE(r.carry());
  // Cleared registers make sure that the values checked below come from the read and are not left
  // from the set.
  r = Registers{};
  r.set_ah(0x02);
  machine.Interrupt(0x1A, r);
  EXPECT_EQ(r.ch(), 0x23);
  EXPECT_EQ(r.cl(), 0x59);
  EXPECT_EQ(r.dh(), 0x30);
  r = Registers{};
  r.set_ah(0x05);
  r.cx = 0x2029;
  r.dx = 0x0230;  // the 30th of February
  machine.Interrupt(0x1A, r);
  EXPECT_TRUE(r.carry());
  r = Registers{};
  r.set_ah(0x04);
  machine.Interrupt(0x1A, r);
  // The refused date left the old one in place, 15 June 2026.
  EXPECT_EQ(r.cx, 0x2026);
  EXPECT_EQ(r.dx, 0x0615);
}

}  // namespace
}  // namespace platform
