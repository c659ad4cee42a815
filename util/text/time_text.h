// Time texts and arithmetic in seconds: reading hh:mm:ss with an optional am/pm marker, writing
// the time of day, and the routines that add to a time or combine two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

// The time separator in use: the country's when the country record is in use, else ":".
char ActiveTimeSeparator(const Library& lib);

// Seconds of a time text: the last six digits are hhmmss, missing ones count as 0; an am/pm
// marker moves the hours.
int32_t ParseTime(std::string_view text);
// hh:mm:ss of the time of day of seconds (a negative count is moved forward by whole days).
std::string FormatTime(int32_t seconds, char separator);

// 0 for an empty text.
int32_t TimeToSeconds(std::string_view time);
const std::string& SecondsToTime(Library& lib, const int32_t& seconds);
const std::string& TimeAddHours(Library& lib, int16_t hours, std::string_view time);
const std::string& TimeAddMinutes(Library& lib, int16_t minutes, std::string_view time);
const std::string& TimeAddSeconds(Library& lib, int16_t seconds, std::string_view time);
// TimeToSeconds(first) - TimeToSeconds(second).
int32_t TimeDiff(std::string_view first, std::string_view second);
int32_t TimeSum(std::string_view first, std::string_view second);

}  // namespace util
