// Date texts: reading them in the order of the active date format, the century window for
// two-digit years, and writing them as two-digit day and month and four-digit year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace util {

class Library;

enum class DateOrder : uint8_t { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

struct Date {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};

struct DateForm {
  DateOrder order = DateOrder::MonthDayYear;
  char separator = '-';
};

// The country's order and separator when the country record is in use, else month-day-year
// with "-".
DateForm ActiveDateForm(const Library& lib);

// A two-digit year: 0 to 49 are 2000 to 2049, 50 to 99 are 1950 to 1999; larger years stay.
int32_t ExpandYear(int32_t year);

// Any character but a digit or a blank separates the fields; nullopt for an invalid date.
std::optional<Date> ParseDate(std::string_view text, DateOrder order);
std::optional<Date> ParseDate(const Library& lib, std::string_view text);

std::string FormatDate(const Date& date, DateForm form);
// The date text of the values in the active form, as ResultString.
const std::string& FormatDate(Library& lib, int32_t year, int32_t month, int32_t day);

}  // namespace util
