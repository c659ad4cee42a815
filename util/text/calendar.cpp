// Day numbers by Tantzen's algorithm, integer divisions throughout; the years begin in March so
// that the leap day is the last day of a year. Intermediate values are 64-bit so that no day
// number overflows.
#include "util/text/calendar.h"

#include <algorithm>

#include "util/lib/library.h"

namespace util {

namespace {

// Turns date texts into day numbers and back, so that arithmetic can cross months and years. A
// text goes through ParseDate to a Date, is changed there or as a day number, and comes back
// through Result, which formats it in the active form. Functions that return text share the
// library's one ResultString, so a caller must copy a result that it needs after the next such
// call.
constexpr int64_t kEpoch = 1721119;

const std::string& Result(Library& lib, const std::optional<Date>& date) {
  SetResultString(lib, date ? FormatDate(*date, ActiveDateForm(lib)) : std::string());
  return lib.ResultString;
}

// The month must be 1 to 12, since it indexes the table directly.
int32_t MonthLength(int32_t year, int32_t month) {
  static constexpr int32_t kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

// Rounds down where C++ division rounds towards zero: -1 by 12 gives -1, not 0, so the month left
// over in DateAddMonths stays in range.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t JdnOfDate(const Date& date) {
  int64_t m, y;
  if (date.month > 2) {
    m = date.month - 3;
    y = date.year;
  } else {
    m = date.month + 9;
    y = date.year - 1;
  }
  const int64_t c = y / 100, ya = y % 100;
  // For 2000-01-01, m is 10 and y 1999: 693960 + 36159 + 306 + 1 + 1721119 = 2451545.
  return static_cast<int32_t>((146097 * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + date.day + kEpoch);
}

std::optional<Date> DateOfJdn(int32_t jdn) {
  int64_t j = int64_t{jdn} - kEpoch;
  if (j < 1) return std::nullopt;
  // Peels off centuries, years and months in turn, in quarter days because 146097 days make four
  // centuries and 1461 make four years. Day number 2451545 gives 19 centuries, 99 years, month 10
  // and day 1.
  j = 4 * j - 1;
  int64_t y = j / 146097;
  j = j % 146097;
  int64_t d = j / 4;
  j = (4 * d + 3) / 1461;
  d = ((4 * d + 3) % 1461 + 4) / 4;
  int64_t m = (5 * d - 3) / 153;
  d = ((5 * d - 3) % 153 + 5) / 5;
  y = 100 * y + j;
  // Months 0 to 9 are March to December; 10 and 11 are January and February of the next calendar
  // year.
  if (m < 10) {
    m += 3;
  } else {
    m -= 9;
    y += 1;
  }
  return Date{static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

int32_t DateToJDN(const Library& lib, std::string_view date) {
  auto d = ParseDate(lib, date);
  return d ? JdnOfDate(*d) : 0;
}

const std::string& JDNToDate(Library& lib, const int32_t& jdn) { return Result(lib, DateOfJdn(jdn)); }

const std::string& DateAddYears(Library& lib, int16_t years, std::string_view date) {
  auto d = ParseDate(lib, date);
  if (d) {
    d->year += years;
    if (d->month == 2 && d->day >= 29) d->day = (d->day == 29 && IsLeapYear(d->year)) ? 29 : 28;
  }
  return Result(lib, d);
}

const std::string& DateAddMonths(Library& lib, int16_t months, std::string_view date) {
  auto d = ParseDate(lib, date);
  if (d) {
    // Counts months from year 0: January 2024 less one month is 24287, which splits into year 2023
    // and month 12.
    const int64_t total = int64_t{d->year} * 12 + (d->month - 1) + months;
    d->year = static_cast<int32_t>(FloorDiv(total, 12));
    d->month = static_cast<int32_t>(total - int64_t{d->year} * 12) + 1;
    if (d->day > 28) d->day = std::min(d->day, MonthLength(d->year, d->month));
  }
  return Result(lib, d);
}

const std::string& DateAddDays(Library& lib, int16_t days, std::string_view date) {
  auto d = ParseDate(lib, date);
  return Result(lib, d ? DateOfJdn(JdnOfDate(*d) + days) : std::nullopt);
}

int32_t DaysBetween(const Library& lib, std::string_view first, std::string_view second) {
  auto a = ParseDate(lib, first);
  auto b = ParseDate(lib, second);
  if (!a || !b) return 0;
  return JdnOfDate(*b) - JdnOfDate(*a);
}

int16_t DayOfWeek(const Library& lib, std::string_view date) {
  const int32_t jdn = DateToJDN(lib, date);
  if (jdn == 0) return 0;
  // Day number 2451545 gives 6 + 1 = 7, a Saturday.
  return static_cast<int16_t>((jdn + 1) % 7 + 1);
}

}  // namespace util
