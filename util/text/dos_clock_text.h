// The date and time that DOS keeps, as the short texts of a time and date stamp for machines
// without a real-time clock: "MM-DD-YY" and "HH:MM:SS AM/PM".
#pragma once

#include <cstdint>
#include <string>

namespace util {

class Library;

// Two-digit month, day and year joined by "-"; the year is taken modulo 100.
std::string FormatDosDate(int32_t year, int32_t month, int32_t day);
// The 12-hour time with two-digit fields and " AM" or " PM"; hour 0 is 12 AM, hour 12 is 12 PM.
std::string FormatDosTime(int32_t hours, int32_t minutes, int32_t seconds);

// DOS function 2Ah's date and 2Ch's time in those forms.
std::string DosDateText(Library& lib);
std::string DosTimeText(Library& lib);

}  // namespace util
