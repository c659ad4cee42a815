// The DOS date and time texts of a stamp: the fixed forms, and the values that DOS functions
// 2Ah and 2Ch give (the date DOS keeps, the time of the BIOS tick count).
#include "util/text/dos_clock_text.h"

#include "platform/clock/clock_source.h"
#include "platform/clock/cmos_clock.h"
#include "platform/clock/system_timer.h"
#include "platform/machine/bios_data_area.h"
#include "tests/util/text/text_fixture.h"

namespace text_test {
namespace {

class DosClockText : public TextFixture {
 protected:
  // Ticks since midnight that DOS reads as the given time, in the middle of its second.
  void SetTickCount(int h, int m, int s) {
    const uint64_t hundredths = (uint64_t(h) * 3600 + m * 60 + s) * 100 + 50;
    const auto ticks = static_cast<uint32_t>(hundredths * platform::kTimerHz / (65536 * 100));
    machine_.memory().Write32(platform::bda::kTickCount, ticks);
  }
};

TEST(DosClockForms, DateAndTime) {
  struct Case {
    const char* name;
    int year, month, day, hours, minutes, seconds;
    std::string date, time;
  } cases[] = {
      {"one-digit fields get a leading zero", 2005, 1, 2, 3, 4, 5, "01-02-05", "03:04:05 AM"},
      {"midnight is 12 AM", 1999, 12, 31, 0, 0, 0, "12-31-99", "12:00:00 AM"},
      {"noon is 12 PM", 2000, 2, 29, 12, 0, 0, "02-29-00", "12:00:00 PM"},
      {"the afternoon counts from 1", 1980, 10, 10, 13, 59, 59, "10-10-80", "01:59:59 PM"},
      {"the last second of the day", 2099, 11, 30, 23, 59, 59, "11-30-99", "11:59:59 PM"},
      {"the hour before noon", 2026, 6, 15, 11, 30, 0, "06-15-26", "11:30:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::FormatDosDate(c.year, c.month, c.day), c.date);
    EXPECT_EQ(util::FormatDosTime(c.hours, c.minutes, c.seconds), c.time);
  }
}

TEST_F(DosClockText, TimeFollowsTheBiosTickCount) {
  struct Case {
    const char* name;
    int h, m, s;
    std::string expected;
  } cases[] = {
      {"evening", 21, 5, 31, "09:05:31 PM"},
      {"just after midnight", 0, 0, 7, "12:00:07 AM"},
      {"morning", 9, 59, 0, "09:59:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTickCount(c.h, c.m, c.s);
    EXPECT_EQ(util::DosTimeText(lib_), c.expected);
  }
}

TEST_F(DosClockText, DateIsTheOneDosKeeps) {
  // The test clock starts on 15 June 2026; a real-time clock set since does not move DOS's date,
  // a midnight seen in the tick count does.
  machine_.timer().cmos().Set({1999, 1, 2, 10, 0, 0});
  EXPECT_EQ(util::DosDateText(lib_), "06-15-26");
  machine_.memory().Write8(platform::bda::kMidnightFlag, 1);
  EXPECT_EQ(util::DosDateText(lib_), "06-16-26");
}

}  // namespace
}  // namespace text_test
