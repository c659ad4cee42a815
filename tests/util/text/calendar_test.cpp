// Day numbers and their round trips, dates carried past the month's end, and the date
// arithmetic on date texts.
#include <gtest/gtest.h>

#include "tests/util/text/text_fixture.h"
#include "util/text/calendar.h"

namespace text_test {
namespace {

// Dates are checked at two levels: JdnOfDate and DateOfJdn convert between a date and its Julian
// day number, and the Calendar tests cover the functions that take and give month-day-year texts.
// The Gregorian rules are also applied to years before the reform, back to March 1 of year 0,
// which is kFirstJdn. Fixed days anchor the numbering, and a walk over 800 years checks that it
// has no gaps. Texts that are no date give 0 or an empty text.
TEST(DayNumbers, KnownDays) {
  struct Case {
    const char* name;
    util::Date date;
    int32_t jdn;
  } cases[] = {
      {"2000-01-01", {2000, 1, 1}, 2451545},
      {"first day of the calendar", {0, 3, 1}, util::kFirstJdn},
      {"Gregorian reform", {1582, 10, 15}, 2299161},
      {"last day of 9999", {9999, 12, 31}, 5373484},
      {"leap day 2000", {2000, 2, 29}, 2451604},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::JdnOfDate(c.date), c.jdn);
    auto back = util::DateOfJdn(c.jdn);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->year, c.date.year);
    EXPECT_EQ(back->month, c.date.month);
    EXPECT_EQ(back->day, c.date.day);
  }
}

TEST(DayNumbers, EveryDayRoundTripsAndFollowsTheDayBefore) {
  // Every day from 1600 to 2400, walking the calendar by month lengths.
  int32_t expected = util::JdnOfDate({1600, 1, 1});
  for (int32_t y = 1600; y < 2400; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      static constexpr int32_t kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      // The range covers the 400-year leap cycle twice, including 1700, 1800 and 1900, which have
      // no leap day, and 2000, which has one.
      const int32_t days = (m == 2 && util::IsLeapYear(y)) ? 29 : kLengths[m - 1];
      for (int32_t d = 1; d <= days; ++d, ++expected) {
        ASSERT_EQ(util::JdnOfDate({y, m, d}), expected) << y << "-" << m << "-" << d;
        auto back = util::DateOfJdn(expected);
        ASSERT_TRUE(back.has_value());
        // Packing the date into one number, such as 19960229, compares all three fields at once;
        // month and day stay below 100, so they cannot overlap.
        ASSERT_EQ(back->year * 10000 + back->month * 100 + back->day, y * 10000 + m * 100 + d);
      }
    }
  }
}

TEST(DayNumbers, BeforeTheFirstDayAndHugeNumbers) {
  EXPECT_FALSE(util::DateOfJdn(util::kFirstJdn - 1).has_value());
  EXPECT_FALSE(util::DateOfJdn(0).has_value());
  EXPECT_FALSE(util::DateOfJdn(INT32_MIN).has_value());
  // Only the low end is limited. The largest number lands in a year of about 5.87 million, so the
  // conversion must not overflow on the way.
  EXPECT_TRUE(util::DateOfJdn(INT32_MAX).has_value());
}

class Calendar : public TextFixture {};

TEST_F(Calendar, DateToJdnAndBack) {
  EXPECT_EQ(util::DateToJDN(lib_, "01-01-2000"), 2451545);
  EXPECT_EQ(util::DateToJDN(lib_, ""), 0);
  EXPECT_EQ(util::DateToJDN(lib_, "13-01-2000"), 0);
  // The two-digit year 00 is read as 2000. A day past the month's end is carried: February 30 is
  // one day past the 29 of 2000, giving March 1, but two past the 28 of 1995, giving March 2. A
  // month of 13 is not carried but refused.
  EXPECT_EQ(util::DateToJDN(lib_, "02-30-00"), util::DateToJDN(lib_, "03-01-2000"));
  EXPECT_EQ(util::DateToJDN(lib_, "02-30-1995"), util::DateToJDN(lib_, "03-02-1995"));
  const int32_t jdn = 2451545;
  EXPECT_EQ(util::JDNToDate(lib_, jdn), "01-01-2000");
  EXPECT_EQ(util::JDNToDate(lib_, util::kFirstJdn), "03-01-0000");
  const int32_t before = util::kFirstJdn - 1;
  EXPECT_EQ(util::JDNToDate(lib_, before), "");
}

TEST_F(Calendar, DateArithmetic) {
  // The three functions share a signature but treat the day differently. DateAddYears shortens
  // only February dates, so April 31 stays as it is; DateAddMonths cuts the day to the length of
  // the month it reaches; DateAddDays counts real days. Going back 25 months from January 1995
  // crosses two year ends and stops in December 1992.
  struct Case {
    const char* name;
    const std::string& (*add)(util::Library&, int16_t, std::string_view);
    int16_t count;
    std::string date, expected;
  } cases[] = {
      {"leap day into a common year", util::DateAddYears, 1, "02-29-1996", "02-28-1997"},
      {"leap day into a leap year", util::DateAddYears, 4, "02-29-1996", "02-29-2000"},
      {"leap day into 2100", util::DateAddYears, 104, "02-29-1996", "02-28-2100"},
      {"February 30 becomes 28", util::DateAddYears, 4, "02-30-1996", "02-28-2000"},
      {"other months keep a day past the end", util::DateAddYears, 1, "04-31-1995", "04-31-1996"},
      {"years back", util::DateAddYears, -5, "06-15-1995", "06-15-1990"},
      {"month end cut", util::DateAddMonths, 1, "01-31-1995", "02-28-1995"},
      {"month end cut in a leap year", util::DateAddMonths, 1, "01-31-1996", "02-29-1996"},
      {"back over the year", util::DateAddMonths, -1, "01-15-1995", "12-15-1994"},
      {"a whole year", util::DateAddMonths, 12, "05-10-1995", "05-10-1996"},
      {"many months back", util::DateAddMonths, -25, "01-31-1995", "12-31-1992"},
      {"to a 30-day month", util::DateAddMonths, 2, "08-31-1995", "10-31-1995"},
      {"to a 30-day month cut", util::DateAddMonths, 1, "08-31-1995", "09-30-1995"},
      {"a day into the new year", util::DateAddDays, 1, "12-31-1999", "01-01-2000"},
      {"days back over a leap day", util::DateAddDays, -2, "03-01-2000", "02-28-2000"},
      {"most days", util::DateAddDays, 32767, "01-01-2000", "09-17-2089"},
      {"invalid date", util::DateAddDays, 1, "13-01-2000", ""},
      {"empty date", util::DateAddMonths, 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.add(lib_, c.count, c.date), c.expected);
  }
}

TEST_F(Calendar, DaysBetweenAndDayOfWeek) {
  EXPECT_EQ(util::DaysBetween(lib_, "12-31-1999", "01-01-2000"), 1);
  EXPECT_EQ(util::DaysBetween(lib_, "01-01-2000", "12-31-1999"), -1);
  EXPECT_EQ(util::DaysBetween(lib_, "", "01-01-2000"), 0);
  // The count is the second date minus the first. A century of 365-day years is 36500 days, plus
  // 24 leap days because 1900 has none. An invalid date gives 0, the same as two equal dates.
  EXPECT_EQ(util::DaysBetween(lib_, "01-01-1900", "01-01-2000"), 36524);
  // Sunday is 1 and Saturday is 7, which leaves 0 to mean that the text was not a date.
  struct Case {
    std::string date;
    int16_t expected;
  } days[] = {{"01-01-2000", 7}, {"01-02-2000", 1}, {"12-27-2026", 1}, {"07-04-1776", 5},
              {"13-01-2000", 0}, {"", 0}};
  for (const Case& c : days) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(util::DayOfWeek(lib_, c.date), c.expected);
  }
}

}  // namespace
}  // namespace text_test
