// The calendar on Julian day numbers (the astronomers' day number of the proleptic Gregorian
// date: 2000-01-01 is 2451545) and date arithmetic on date texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/text/date_text.h"

namespace util {

class Library;

// 0000-03-01, the first day that the calendar handles.
inline constexpr int32_t kFirstJdn = 1721120;

// A day beyond its month's end counts into the following month.
int32_t JdnOfDate(const Date& date);
// nullopt before kFirstJdn.
std::optional<Date> DateOfJdn(int32_t jdn);
bool IsLeapYear(int32_t year);

// 0 for an empty or invalid date.
int32_t DateToJDN(const Library& lib, std::string_view date);
// The empty text before kFirstJdn.
const std::string& JDNToDate(Library& lib, const int32_t& jdn);
// The empty text for an empty or invalid date.
const std::string& DateAddYears(Library& lib, int16_t years, std::string_view date);
const std::string& DateAddMonths(Library& lib, int16_t months, std::string_view date);
const std::string& DateAddDays(Library& lib, int16_t days, std::string_view date);
// JDN(second) - JDN(first); 0 when either date is empty or invalid.
int32_t DaysBetween(const Library& lib, std::string_view first, std::string_view second);
// 1 (Sunday) to 7 (Saturday); 0 for an empty or invalid date.
int16_t DayOfWeek(const Library& lib, std::string_view date);

}  // namespace util
