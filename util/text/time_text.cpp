// Time texts are read from the right: "12:30" is twelve minutes and thirty seconds. Times of day
// wrap at midnight in both directions.
#include "util/text/time_text.h"

#include <array>
#include <cstdio>

#include "util/lib/library.h"
#include "util/text/country_info.h"

namespace util {

namespace {

// Converts between time texts and counts of seconds. ParseTime turns a text into seconds, the Add
// routines shift that count in 64 bits, and Result wraps it into one day and leaves the formatted
// text in lib.ResultString. TimeDiff and TimeSum return plain seconds without wrapping.
constexpr int32_t kSecondsPerDay = 86400;

const std::string& Result(Library& lib, int64_t seconds) {
  // The % operator keeps the dividend's sign, so a day is added before the second one: -60 becomes
  // 86340, which is 23:59:00.
  int32_t of_day = static_cast<int32_t>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
  SetResultString(lib, FormatTime(of_day, ActiveTimeSeparator(lib)));
  return lib.ResultString;
}

}  // namespace

char ActiveTimeSeparator(const Library& lib) {
  return lib.country.in_use ? lib.country.time_separator : ':';
}

int32_t ParseTime(std::string_view text) {
  enum class Marker { None, Am, Pm } marker = Marker::None;
  if (!text.empty() && (text.back() == 'm' || text.back() == 'M')) {
    // The character before the "m" decides; with none there, it is not an "a".
    bool am = text.size() >= 2 && (text[text.size() - 2] == 'a' || text[text.size() - 2] == 'A');
    marker = am ? Marker::Am : Marker::Pm;
    text.remove_suffix(text.size() < 3 ? text.size() : 3);
  }
  // hhmmss filled from its right end.
  std::array<int32_t, 6> digits{};
  size_t found = 0;
  for (size_t i = text.size(); i > 0 && found < 6; --i) {
    char c = text[i - 1];
    // Non-digits are skipped without using up a place, so "12:30" fills 0, 0, 1, 2, 3, 0 and
    // yields 750 seconds.
    if (c >= '0' && c <= '9') digits[5 - found++] = c - '0';
  }
  int32_t hours = digits[0] * 10 + digits[1];
  const int32_t minutes = digits[2] * 10 + digits[3];
  const int32_t seconds = digits[4] * 10 + digits[5];
  // Without this case 12 pm would become 24 and wrap to 0, which is midnight.
  if (marker == Marker::Pm && hours == 12) {
    // Noon stays 12.
  } else {
    if (marker == Marker::Pm) hours += 12;
    if (marker == Marker::Am && hours == 12) hours = 0;
    hours %= 24;
  }
  // Only the hours were wrapped; minutes and seconds can reach 99 and carry over in the sum, so
  // "009900" gives 5940.
  return hours * 3600 + minutes * 60 + seconds;
}

std::string FormatTime(int32_t seconds, char separator) {
  int32_t t = seconds % kSecondsPerDay;
  // Brings a negative remainder into the day, so -1 prints as 23:59:59.
  if (t < 0) t += kSecondsPerDay;
  char b[16];
  std::snprintf(b, sizeof b, "%02d%c%02d%c%02d", static_cast<int>(t / 3600), separator,
                static_cast<int>(t / 60 % 60), separator, static_cast<int>(t % 60));
  return b;
}

int32_t TimeToSeconds(std::string_view time) { return time.empty() ? 0 : ParseTime(time); }

const std::string& SecondsToTime(Library& lib, const int32_t& seconds) { return Result(lib, seconds); }

const std::string& TimeAddHours(Library& lib, int16_t hours, std::string_view time) {
  return Result(lib, int64_t{TimeToSeconds(time)} + int64_t{hours} * 3600);
}

const std::string& TimeAddMinutes(Library& lib, int16_t minutes, std::string_view time) {
  return Result(lib, int64_t{TimeToSeconds(time)} + int64_t{minutes} * 60);
}

const std::string& TimeAddSeconds(Library& lib, int16_t seconds, std::string_view time) {
  return Result(lib, int64_t{TimeToSeconds(time)} + seconds);
}

int32_t TimeDiff(std::string_view first, std::string_view second) {
  // Negative when second is the later time; passed to SecondsToTime, -3600 would show as hour 23.
  return TimeToSeconds(first) - TimeToSeconds(second);
}

int32_t TimeSum(std::string_view first, std::string_view second) {
  return TimeToSeconds(first) + TimeToSeconds(second);
}

}  // namespace util
