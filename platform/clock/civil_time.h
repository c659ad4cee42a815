// Calendar arithmetic for the clocks: civil dates and times as counts of days and seconds since
// 1970-01-01, with no time zone (the clocks of a PC keep local time).
#pragma once

#include <cstdint>

namespace platform {

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

int64_t DaysFromCivil(int year, int month, int day);
int64_t SecondsFromCivil(const CivilTime& t);
CivilTime CivilFromSeconds(int64_t seconds);
// 0 = Sunday.
int DayOfWeek(int64_t days);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

}  // namespace platform
