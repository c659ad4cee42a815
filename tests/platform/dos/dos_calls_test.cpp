// The typed interrupt 21h calls: what each hands back, where the library's tests do not show it.
#include "platform/dos/dos_calls.h"

#include <gtest/gtest.h>

#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Checks the typed dos:: calls, which hand back structures, output arguments and DosError values
// in place of registers. The clock test first sets a known date and time through raw interrupts in
// SetClock, then reads them with the typed calls. The others compare results with each other or
// with the machine's own state.
class DosCallsTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};

  // The clock is set by registers: the setting functions have no typed call of their own.
  void SetClock(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second) {
    Registers d;
    d.set_ah(0x2B);
    d.cx = year;
    d.set_dh(month);
    d.set_dl(day);
    machine.Interrupt(0x21, d);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(d.al(), 0);
    Registers t;
    t.set_ah(0x2D);
    t.set_ch(hour);
    t.set_cl(minute);
    t.set_dh(second);
    machine.Interrupt(0x21, t);
    ASSERT_EQ(t.al(), 0);
  }
};

TEST_F(DosCallsTest, DateAndTimeComeBackInTheirFields) {
  struct Case {
    const char* name;
    uint16_t year;
    uint8_t month, day, weekday, hour, minute, second;
  };
  // The weekday is not passed to SetClock: DOS works it out from the date, counting from Sunday as
  // 0, so Tuesday 1 January 1980 gives 2.
  const Case cases[] = {
      {"a summer afternoon", 2031, 7, 9, 3, 13, 45, 30},
      {"the first day DOS knows", 1980, 1, 1, 2, 0, 0, 0},
      {"the last second of a leap day", 2024, 2, 29, 4, 23, 59, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(c.year, c.month, c.day, c.hour, c.minute, c.second);
    const dos::DosDate date = dos::GetDate(machine);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.weekday, c.weekday);
    const dos::DosTime time = dos::GetTime(machine);
    EXPECT_EQ(time.hours, c.hour);
    EXPECT_EQ(time.minutes, c.minute);
    EXPECT_EQ(time.seconds, c.second);
  }
}

TEST_F(DosCallsTest, DiskFreeTellsAnUnknownDriveByItsError) {
  dos::DiskSpace space;
  // Drives count from 1, with 0 for the current one, so 26 stands for Z:.
  EXPECT_EQ(dos::DiskFree(machine, 3, space), DosError::None);  // C:
  EXPECT_GT(space.bytes_per_sector, 0);
  EXPECT_GT(space.sectors_per_cluster, 0);
  EXPECT_LE(space.free_clusters, space.total_clusters);
  EXPECT_EQ(dos::DiskFree(machine, 0, space), DosError::None);  // the current drive
  EXPECT_EQ(dos::DiskFree(machine, 26, space), DosError::InvalidDrive);  // Z: is not mapped
}

TEST_F(DosCallsTest, RefusedMemoryCallsHandBackTheLargestSize) {
  uint16_t segment = 0, largest = 0;
  // 0xFFFF paragraphs is almost 1 MB, more than conventional memory holds, so the request must
  // fail and report what would fit.
  EXPECT_EQ(dos::Allocate(machine, 0xFFFF, segment, largest), DosError::NotEnoughMemory);
  ASSERT_GT(largest, 0);
  EXPECT_EQ(segment, 0);
  // Kept apart because the next Allocate is handed largest as an output again.
  const uint16_t free_paragraphs = largest;
  ASSERT_EQ(dos::Allocate(machine, 16, segment, largest), DosError::None);
  EXPECT_NE(segment, 0);
  uint16_t could = 0;
  EXPECT_EQ(dos::Resize(machine, segment, 0xFFFF, could), DosError::NotEnoughMemory);
  // With F paragraphs free, the block took 16 and the next header 1, leaving F - 17. Growing in
  // place wins back both the rest and that header, which makes F again.
  EXPECT_EQ(could, free_paragraphs);  // the block and all the free memory above it
  EXPECT_EQ(dos::Resize(machine, segment, 8, could), DosError::None);
  EXPECT_EQ(dos::Free(machine, static_cast<uint16_t>(segment + 1)), DosError::InvalidBlock);  // no block there
  EXPECT_EQ(dos::Free(machine, segment), DosError::None);
}

TEST_F(DosCallsTest, VectorsAndTheProcessAreReadBack) {
  const FarPtr handler{0x1234, 0x5678};
  dos::SetVector(machine, 0x60, handler);
  EXPECT_EQ(dos::GetVector(machine, 0x60), handler);
  // Reading the vector past DOS shows that the typed call changed the real table.
  EXPECT_EQ(machine.GetVector(0x60), handler);
  EXPECT_EQ(dos::CurrentPsp(machine), dos::CurrentPspOld(machine));
  // Without this, two calls that both returned zero would pass as agreeing.
  EXPECT_NE(dos::CurrentPsp(machine), 0);
  const dos::DosVersionNumber version = dos::Version(machine);
  EXPECT_EQ(version.major, 6);
  EXPECT_EQ(version.minor, 22);
}

}  // namespace
}  // namespace platform
