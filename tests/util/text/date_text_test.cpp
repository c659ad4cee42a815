// ParseDate in the three orders, its separators, what may follow the last field, the limits and
// the century window; FormatDate in the built-in and the country's forms.
#include <gtest/gtest.h>

#include "tests/util/text/text_fixture.h"
#include "util/text/date_text.h"

namespace text_test {
namespace {

using util::DateOrder;

// Checks date texts at two levels. The plain ParseDate, ExpandYear and FormatDate take the order
// and separator from the caller, while the overloads with a Library choose them from its country
// record, and only when that record is in use. Parsing yields an empty optional for a refused
// text, and a typed year passes through the century window before it is returned.
TEST(ParseDate, Table) {
  struct Case {
    const char* name;
    std::string text;
    // The order also decides what may trail the text: blanks after a final year are accepted, as
    // in "12-25-1994   ", but a single blank after a final day refuses "1994-12-25 ".
    DateOrder order;
    // When this is false the loop leaves the case before the fields are read, so the zeros given
    // for year, month and day are placeholders that are not compared.
    bool valid;
    // The range check has to see the full number. Cut to 16 bits, a month of 65537 would become 1
    // and pass as January.
    int32_t year, month, day;
  } cases[] = {
      {"month-day-year", "12-25-1994", DateOrder::MonthDayYear, true, 1994, 12, 25},
      {"any separator serves", "12/25.1994", DateOrder::MonthDayYear, true, 1994, 12, 25},
      {"letters separate too", "12x25y1994", DateOrder::MonthDayYear, true, 1994, 12, 25},
      {"blanks skipped, also between digits", " 1 2- 2 5-19 94", DateOrder::MonthDayYear, true, 1994, 12, 25},
      {"blanks after the year", "12-25-1994   ", DateOrder::MonthDayYear, true, 1994, 12, 25},
      {"day-month-year", "25.12.1994", DateOrder::DayMonthYear, true, 1994, 12, 25},
      {"day-month-year, blanks after the year", "25.12.1994 ", DateOrder::DayMonthYear, true, 1994, 12, 25},
      {"year-month-day", "1994-12-25", DateOrder::YearMonthDay, true, 1994, 12, 25},
      {"year-month-day: no blank after the day", "1994-12-25 ", DateOrder::YearMonthDay, false, 0, 0, 0},
      {"something after the last field", "12-25-1994x", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"a fourth field", "12-25-1994-1", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"only two fields", "12-25", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"empty", "", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"a year without digits", "12-25-", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"a year of blanks", "12-25-  ", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"a day without digits", "12--1994", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"month 13", "13-01-2000", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"month 0", "00-01-2000", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"day 0", "01-00-2000", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"day 32", "01-32-2000", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"day 31 not compared with the month", "02-31-1995", DateOrder::MonthDayYear, true, 1995, 2, 31},
      {"year 0 is 2000", "01-01-0", DateOrder::MonthDayYear, true, 2000, 1, 1},
      {"year 49 is 2049", "01-01-49", DateOrder::MonthDayYear, true, 2049, 1, 1},
      {"year 50 is 1950", "01-01-50", DateOrder::MonthDayYear, true, 1950, 1, 1},
      {"year 99 is 1999", "01-01-99", DateOrder::MonthDayYear, true, 1999, 1, 1},
      {"year 100 stays", "01-01-100", DateOrder::MonthDayYear, true, 100, 1, 1},
      {"year 9999", "12-31-9999", DateOrder::MonthDayYear, true, 9999, 12, 31},
      {"year 10000", "12-31-10000", DateOrder::MonthDayYear, false, 0, 0, 0},
      {"a month of 65537 is refused, not wrapped", "65537-01-2000", DateOrder::MonthDayYear, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = util::ParseDate(c.text, c.order);
    // ASSERT rather than EXPECT, because the lines below dereference the optional. A mismatch ends
    // the whole table, not just this case.
    ASSERT_EQ(d.has_value(), c.valid);
    if (!d) continue;
    EXPECT_EQ(d->year, c.year);
    EXPECT_EQ(d->month, c.month);
    // The day is held to 1 to 31 whatever the month, so 31 February 1995 is returned as a valid
    // date. Code that needs a real calendar day must check the month's length itself.
    EXPECT_EQ(d->day, c.day);
  }
}

// Years 0 to 49 get 2000 added and 50 to 99 get 1900, so 49 becomes 2049 and 50 becomes 1950. From
// 100 on the number is taken as a full year.
TEST(ExpandYear, CenturyWindow) {
  struct Case {
    int32_t typed, expected;
  } cases[] = {{0, 2000}, {31, 2031}, {49, 2049}, {50, 1950}, {99, 1999}, {100, 100}, {1899, 1899}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(util::ExpandYear(c.typed), c.expected);
  }
}

TEST(FormatDate, OrdersAndLeadingZeros) {
  // Month and day are different single digits, so a swapped order and a missing leading zero would
  // both show.
  const util::Date d{2005, 3, 7};
  EXPECT_EQ(util::FormatDate(d, {DateOrder::MonthDayYear, '-'}), "03-07-2005");
  EXPECT_EQ(util::FormatDate(d, {DateOrder::DayMonthYear, '.'}), "07.03.2005");
  EXPECT_EQ(util::FormatDate(d, {DateOrder::YearMonthDay, '/'}), "2005/03/07");
  // The year is padded to four digits as well: 476 is written 0476.
  EXPECT_EQ(util::FormatDate({476, 12, 1}, {DateOrder::MonthDayYear, '-'}), "12-01-0476");
}

class DateForms : public TextFixture {};

TEST_F(DateForms, BuiltInFormUnlessTheCountryRecordIsInUse) {
  // The record is filled by hand while in_use is still off, so these values must have no effect on
  // the next two checks.
  lib_.country.date_format = 1;
  lib_.country.date_separator = '.';
  EXPECT_EQ(util::FormatDate(lib_, 1994, 12, 25), "12-25-1994");
  EXPECT_TRUE(util::ParseDate(lib_, "12-25-1994").has_value());
  lib_.country.in_use = true;
  EXPECT_EQ(util::FormatDate(lib_, 1994, 12, 25), "25.12.1994");
  // With the day first, 12 is read as the day and 25 as the month, which is out of range. The text
  // that was valid two steps earlier is now refused.
  EXPECT_FALSE(util::ParseDate(lib_, "12-25-1994").has_value());
  auto d = util::ParseDate(lib_, "25.12.1994");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->month, 12);
}

}  // namespace
}  // namespace text_test
