// The clock texts over the machine's CMOS clock: BCD and binary data modes, the clock's 12-hour
// mode, reads that must agree twice, the century of the year register, the setters, and
// machines without a CMOS clock.
#include <gtest/gtest.h>

#include "platform/clock/cmos_clock.h"
#include "platform/clock/system_timer.h"
#include "platform/machine/bios_data_area.h"
#include "tests/util/text/text_fixture.h"
#include "util/text/clock_text.h"

namespace text_test {
namespace {

// The tests put a time into the machine's CMOS clock, choose how its registers are coded, and
// compare what TimeText and DateText make of them; the setters are checked the other way round,
// through cmos().Now(). Set takes a 24-hour time whatever the mode, so one expected text can serve
// several codings. The country settings live in the library and override the default forms once
// in_use is true.
class ClockText : public TextFixture {
 protected:
  platform::CmosClock& cmos() { return machine_.timer().cmos(); }
  // Port 70h selects the register and port 71h writes it, so the two writes must stay in this
  // order. In register 0Bh, bit 1 means 24-hour and bit 2 means binary: 02h is BCD with 24 hours,
  // 06h is binary with 24 hours, and 00h is BCD with 12 hours.
  void SetStatusB(uint8_t value) {
    machine_.ports().Out(0x70, 0x0B);
    machine_.ports().Out(0x71, value);
  }
  void Set(int year, int month, int day, int h, int m, int s) { cmos().Set({year, month, day, h, m, s}); }
};

TEST_F(ClockText, TimeTextForms) {
  // The clock's own mode and the twelve argument are independent. With status 00h the hour
  // register holds 1 plus an afternoon mark for 13:30, and the text must still say 13. Hours below
  // 10 are padded with a space in the 12-hour form.
  struct Case {
    const char* name;
    uint8_t status_b;
    int h, m, s;
    int16_t twelve;
    std::string expected;
  } cases[] = {
      {"24-hour", 0x02, 13, 0, 0, 0, "13:00:00"},
      {"12-hour asked: afternoon", 0x02, 13, 0, 0, 1, " 1:00:00 pm"},
      {"12-hour asked: after midnight", 0x02, 0, 5, 9, 1, "12:05:09 am"},
      {"12-hour asked: noon", 0x02, 12, 0, 0, 1, "12:00:00 pm"},
      {"12-hour asked: morning", 0x02, 9, 5, 7, 1, " 9:05:07 am"},
      {"binary data mode", 0x06, 23, 59, 58, 0, "23:59:58"},
      {"clock in its 12-hour mode, afternoon", 0x00, 13, 30, 0, 0, "13:30:00"},
      {"clock in its 12-hour mode, midnight", 0x00, 0, 1, 2, 0, "00:01:02"},
      {"clock in its 12-hour mode, noon", 0x00, 12, 0, 0, 0, "12:00:00"},
      {"binary 12-hour mode", 0x04, 22, 10, 0, 1, "10:10:00 pm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStatusB(c.status_b);
    Set(1995, 12, 25, c.h, c.m, c.s);
    EXPECT_EQ(util::TimeText(lib_, c.twelve), c.expected);
  }
}

TEST_F(ClockText, DateTextAndTheCenturyOfTheYearRegister) {
  // The register has two digits only: 0 to 31 are taken as 20xx and 32 to 99 as 19xx. The weekday
  // follows the date in the text, so the clock set to 2032 gives 6, the Friday of 1932, and not
  // the Thursday of 2032.
  struct Case {
    const char* name;
    uint8_t status_b;
    int year, month, day;
    std::string expected;
    int16_t weekday;
  } cases[] = {
      {"year register 31 is 2031", 0x02, 2031, 1, 1, "01-01-2031", 4},
      {"year register 32 is 1932, whatever the clock's century", 0x02, 2032, 1, 1, "01-01-1932", 6},
      {"year register 00 is 2000", 0x02, 2000, 1, 1, "01-01-2000", 7},
      {"binary data mode", 0x06, 1994, 12, 25, "12-25-1994", 1},
      {"the stepped clock's day", 0x02, 2026, 6, 15, "06-15-2026", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStatusB(c.status_b);
    Set(c.year, c.month, c.day, 10, 0, 0);
    int16_t weekday = -1;
    EXPECT_EQ(util::DateText(lib_, weekday), c.expected);
    EXPECT_EQ(weekday, c.weekday);
  }
}

TEST_F(ClockText, ReadsRepeatUntilTwoAgree) {
  // The clock moves from 10:59:59 to 11:00:00 right after the seconds were read: a single read
  // would give 11:00:59, a time that never was.
  Set(1995, 1, 1, 10, 59, 59);
  int reads = 0;
  cmos().SetReadHook([&] {
    // The jump happens on the second register read alone. Later passes therefore all see 11:00:00
    // and two of them can agree.
    if (++reads == 2) Set(1995, 1, 1, 11, 0, 0);
  });
  EXPECT_EQ(util::TimeText(lib_, 0), "11:00:00");
}

TEST_F(ClockText, CountryFormsWhenInUse) {
  Set(1994, 12, 25, 13, 5, 0);
  // Every country field is filled in before in_use is set, so the first two checks show that the
  // fields have no effect until then. Date format 1 puts the day first, time format 0 asks for 12
  // hours and 1 for 24.
  lib_.country.date_format = 1;
  lib_.country.date_separator = '.';
  lib_.country.time_separator = '.';
  lib_.country.time_format = 0;
  int16_t weekday = 0;
  EXPECT_EQ(util::DateText(lib_, weekday), "12-25-1994");
  EXPECT_EQ(util::TimeText(lib_, 0), "13:05:00");
  lib_.country.in_use = true;
  EXPECT_EQ(util::DateText(lib_, weekday), "25.12.1994");
  EXPECT_EQ(weekday, 1);
  // The country's 12-hour clock wins over the argument.
  EXPECT_EQ(util::TimeText(lib_, 0), " 1.05.00 pm");
  lib_.country.time_format = 1;
  EXPECT_EQ(util::TimeText(lib_, 1), "13.05.00");
}

TEST_F(ClockText, SettersWriteTheClockInItsOwnMode) {
  struct Case {
    const char* name;
    uint8_t status_b;
    std::string date, time;
    platform::CivilTime expected;
  } cases[] = {
      {"BCD, a day past the month's end carried", 0x02, "02-30-1995", "1:30:00 pm", {1995, 3, 2, 13, 30, 0}},
      {"binary", 0x06, "12-31-2031", "23:59:58", {2031, 12, 31, 23, 59, 58}},
      {"the clock's 12-hour mode", 0x00, "01-01-2000", "13:05:00", {2000, 1, 1, 13, 5, 0}},
      {"12-hour mode, midnight", 0x00, "01-02-2000", "12:00:00 am", {2000, 1, 2, 0, 0, 0}},
      {"empty time is midnight", 0x02, "01-03-2000", "", {2000, 1, 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStatusB(c.status_b);
    // No month, day, hour, minute or second of 6 occurs in the expected times, so a field that a
    // setter failed to write is noticed.
    Set(2000, 6, 6, 6, 6, 6);
    EXPECT_EQ(util::SetClockTime(lib_, c.time), 0);
    EXPECT_EQ(util::SetClockDate(lib_, c.date), 0);
    // Only the year's last two digits are written; the clock keeps its own century.
    platform::CivilTime now = cmos().Now();
    EXPECT_EQ(now.year % 100, c.expected.year % 100);
    // With its century kept, the clock can hold 2095 where 1995 was asked for. The year is
    // replaced after its two digits were checked, so that the comparison below covers the other
    // fields.
    now.year = c.expected.year;
    EXPECT_EQ(now, c.expected) << now.month << "-" << now.day << " " << now.hour << ":" << now.minute
                               << ":" << now.second;
  }
  EXPECT_EQ(util::SetClockDate(lib_, "13-01-2000"), -1);
}

TEST_F(ClockText, MachinesWithoutACmosClock) {
  for (uint8_t model : {0xFF, 0xFE, 0xFB}) {
    SCOPED_TRACE(static_cast<int>(model));
    // Only the model byte changes and the clock itself stays in the machine, so it is this byte
    // that makes the functions refuse.
    machine_.memory().Write8(platform::bda::kModelByte, model);
    // A start value of 9 shows that the weekday is really set to 0 on failure.
    int16_t weekday = 9;
    EXPECT_EQ(util::DateText(lib_, weekday), "");
    EXPECT_EQ(weekday, 0);
    EXPECT_EQ(util::TimeText(lib_, 1), "");
    EXPECT_EQ(util::SetClockDate(lib_, "01-01-2000"), -1);
    EXPECT_EQ(util::SetClockTime(lib_, "10:00:00"), -1);
  }
}

}  // namespace
}  // namespace text_test
