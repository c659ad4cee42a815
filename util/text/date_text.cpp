// Date parsing is lenient about the separator (any non-digit, non-blank character) but strict
// about what follows the last field.
#include "util/text/date_text.h"

#include <array>
#include <cstdio>

#include "util/lib/library.h"
#include "util/text/country_info.h"

namespace util {

namespace {

// Field values above this are refused instead of wrapping while they are read.
constexpr int32_t kFieldLimit = 99999;

struct FieldReader {
  std::string_view text;
  size_t at = 0;

  bool AtEnd() const { return at >= text.size(); }

  // Blanks are skipped, also between digits; stops before the first other character. A field
  // without a digit is refused, so that a missing year does not read as 2000.
  std::optional<int32_t> Number() {
    int32_t value = 0;
    bool digits = false;
    while (!AtEnd()) {
      char c = text[at];
      if (c == ' ') {
        ++at;
      } else if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        if (value > kFieldLimit) return std::nullopt;
        digits = true;
        ++at;
      } else {
        break;
      }
    }
    if (!digits) return std::nullopt;
    return value;
  }
};

}  // namespace

DateForm ActiveDateForm(const Library& lib) {
  const CountryRecord& c = lib.country;
  if (!c.in_use) return {};
  DateOrder order = c.date_format == 1   ? DateOrder::DayMonthYear
                    : c.date_format == 2 ? DateOrder::YearMonthDay
                                         : DateOrder::MonthDayYear;
  return {order, c.date_separator};
}

int32_t ExpandYear(int32_t year) {
  if (year >= 0 && year <= 49) return year + 2000;
  if (year >= 50 && year <= 99) return year + 1900;
  return year;
}

std::optional<Date> ParseDate(std::string_view text, DateOrder order) {
  FieldReader reader{text};
  std::array<int32_t, 3> fields{};
  for (size_t i = 0; i < 3; ++i) {
    auto value = reader.Number();
    if (!value) return std::nullopt;
    fields[i] = *value;
    if (i < 2) {
      if (reader.AtEnd()) return std::nullopt;
      ++reader.at;  // the separator, whatever character it is
    }
  }
  // The last field must end the text. The number reader has already passed blanks after the
  // year's digits; a day that ends a year-month-day text may not be followed even by a blank.
  if (!reader.AtEnd()) return std::nullopt;
  if (order == DateOrder::YearMonthDay && !text.empty() && text.back() == ' ') return std::nullopt;

  Date d;
  switch (order) {
    case DateOrder::MonthDayYear: d = {fields[2], fields[0], fields[1]}; break;
    case DateOrder::DayMonthYear: d = {fields[2], fields[1], fields[0]}; break;
    case DateOrder::YearMonthDay: d = {fields[0], fields[1], fields[2]}; break;
  }
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  d.year = ExpandYear(d.year);
  if (d.year > 9999) return std::nullopt;
  return d;
}

std::optional<Date> ParseDate(const Library& lib, std::string_view text) {
  return ParseDate(text, ActiveDateForm(lib).order);
}

std::string FormatDate(const Date& date, DateForm form) {
  auto two = [](int32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", static_cast<int>(v));
    return std::string(b);
  };
  char year[16];
  std::snprintf(year, sizeof year, "%04d", static_cast<int>(date.year));
  const std::string sep(1, form.separator);
  switch (form.order) {
    case DateOrder::DayMonthYear: return two(date.day) + sep + two(date.month) + sep + year;
    case DateOrder::YearMonthDay: return year + sep + two(date.month) + sep + two(date.day);
    case DateOrder::MonthDayYear: break;
  }
  return two(date.month) + sep + two(date.day) + sep + year;
}

const std::string& FormatDate(Library& lib, int32_t year, int32_t month, int32_t day) {
  SetResultString(lib, FormatDate(Date{year, month, day}, ActiveDateForm(lib)));
  return lib.ResultString;
}

}  // namespace util
