// These forms are fixed: unlike the clock texts, they follow no country record.
#include "util/text/dos_clock_text.h"

#include <cstdio>

#include "util/files/dos_calls.h"

namespace util {

// Turns the date and time that DOS keeps into stamp texts. DosDateText and DosTimeText read the
// clock and hand its fields to the two formatters, which work on plain numbers. The remainder by
// 100 holds a non-negative field to two digits, so 1995 becomes 95.
std::string FormatDosDate(int32_t year, int32_t month, int32_t day) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d-%02d-%02d", static_cast<int>(month % 100), static_cast<int>(day % 100),
                static_cast<int>(year % 100));
  return b;
}

std::string FormatDosTime(int32_t hours, int32_t minutes, int32_t seconds) {
  const bool pm = hours % 24 >= 12;
  // Hours 0 and 12 both leave remainder 0 and show as 12; 13:05:09 becomes "01:05:09 PM".
  const int32_t twelve = hours % 12 == 0 ? 12 : hours % 12;
  char b[24];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d %s", static_cast<int>(twelve), static_cast<int>(minutes % 100),
                static_cast<int>(seconds % 100), pm ? "PM" : "AM");
  return b;
}

std::string DosDateText(Library& lib) {
  const dos::DosDate d = dos::GetDate(lib);
  return FormatDosDate(d.year, d.month, d.day);
}

std::string DosTimeText(Library& lib) {
  const dos::DosTime t = dos::GetTime(lib);
  return FormatDosTime(t.hours, t.minutes, t.seconds);
}

}  // namespace util
