// Clock registers are read until two reads in a row agree, so an update that lands between the
// registers cannot give a time that never was; values follow the clock's own data mode (BCD or
// binary) and hour mode (12 or 24) from status register B.
#include "util/text/clock_text.h"

#include <cstdio>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"
#include "util/text/calendar.h"
#include "util/text/country_info.h"
#include "util/text/date_text.h"
#include "util/text/time_text.h"

namespace util {

namespace {

enum class CmosPort : uint16_t { Index = 0x70, Data = 0x71 };

enum class CmosRegister : uint8_t {
  Seconds = 0x00,
  Minutes = 0x02,
  Hours = 0x04,
  DayOfMonth = 0x07,
  Month = 0x08,
  Year = 0x09,
  StatusB = 0x0B,
};

// Status register B: bit 1 set = 24-hour clock, bit 2 set = binary values (else BCD).
constexpr uint8_t kStatusB24Hour = 0x02;
constexpr uint8_t kStatusBBinary = 0x04;
// In the 12-hour mode bit 7 of the hours register marks the afternoon.
constexpr uint8_t kHoursPm = 0x80;

// Attempts at two agreeing reads; a clock that changes faster than that is taken as last read.
constexpr int kReadAttempts = 8;

uint8_t ReadRegister(platform::Machine& m, CmosRegister r) {
  m.ports().Out(static_cast<uint16_t>(CmosPort::Index), static_cast<uint8_t>(r));
  return m.ports().In(static_cast<uint16_t>(CmosPort::Data));
}

void WriteRegister(platform::Machine& m, CmosRegister r, uint8_t value) {
  m.ports().Out(static_cast<uint16_t>(CmosPort::Index), static_cast<uint8_t>(r));
  m.ports().Out(static_cast<uint16_t>(CmosPort::Data), value);
}

struct RawClock {
  uint8_t seconds, minutes, hours, day, month, year, status_b;
  friend bool operator==(const RawClock&, const RawClock&) = default;
};

RawClock ReadOnce(platform::Machine& m) {
  return {ReadRegister(m, CmosRegister::Seconds), ReadRegister(m, CmosRegister::Minutes),
          ReadRegister(m, CmosRegister::Hours),   ReadRegister(m, CmosRegister::DayOfMonth),
          ReadRegister(m, CmosRegister::Month),   ReadRegister(m, CmosRegister::Year),
          ReadRegister(m, CmosRegister::StatusB)};
}

RawClock ReadStable(platform::Machine& m) {
  RawClock last = ReadOnce(m);
  for (int i = 1; i < kReadAttempts; ++i) {
    RawClock next = ReadOnce(m);
    if (next == last) break;
    last = next;
  }
  return last;
}

int32_t Decode(uint8_t value, uint8_t status_b) {
  if (status_b & kStatusBBinary) return value;
  return (value >> 4) * 10 + (value & 0x0F);
}

uint8_t Encode(int32_t value, uint8_t status_b) {
  if (status_b & kStatusBBinary) return static_cast<uint8_t>(value);
  return static_cast<uint8_t>(((value / 10) << 4) | (value % 10));
}

struct ClockFields {
  int32_t year, month, day, hours, minutes, seconds;
};

ClockFields ReadClock(Library& lib) {
  const RawClock raw = ReadStable(lib.machine());
  const uint8_t b = raw.status_b;
  int32_t hours;
  if (b & kStatusB24Hour) {
    hours = Decode(raw.hours, b);
  } else {
    hours = Decode(raw.hours & ~kHoursPm & 0xFF, b) % 12 + ((raw.hours & kHoursPm) ? 12 : 0);
  }
  const int32_t two_digit_year = Decode(raw.year, b) % 100;
  // The clock keeps two digits of the year; 00 to 31 are this century.
  const int32_t century = two_digit_year <= 31 ? 2000 : 1900;
  return {century + two_digit_year, Decode(raw.month, b) % 100, Decode(raw.day, b) % 100,
          hours % 100, Decode(raw.minutes, b) % 100, Decode(raw.seconds, b) % 100};
}

uint8_t StatusB(Library& lib) { return ReadRegister(lib.machine(), CmosRegister::StatusB); }

}  // namespace

bool HasCmosClock(Library& lib) {
  const uint8_t model = lib.machine().memory().Read8(platform::bda::kModelByte);
  return model != 0xFF && model != 0xFE && model != 0xFB;
}

const std::string& DateText(Library& lib, int16_t& weekday) {
  weekday = 0;
  if (!HasCmosClock(lib)) {
    SetResultString(lib, "");
    return lib.ResultString;
  }
  const ClockFields c = ReadClock(lib);
  const std::string text = FormatDate(Date{c.year, c.month, c.day}, ActiveDateForm(lib));
  weekday = DayOfWeek(lib, text);
  SetResultString(lib, text);
  return lib.ResultString;
}

const std::string& TimeText(Library& lib, int16_t twelveHour) {
  if (!HasCmosClock(lib)) {
    SetResultString(lib, "");
    return lib.ResultString;
  }
  const ClockFields c = ReadClock(lib);
  const bool twelve = lib.country.in_use ? lib.country.time_format == 0 : twelveHour != 0;
  const char sep = ActiveTimeSeparator(lib);
  char b[32];
  if (!twelve) {
    std::snprintf(b, sizeof b, "%02d%c%02d%c%02d", static_cast<int>(c.hours), sep,
                  static_cast<int>(c.minutes), sep, static_cast<int>(c.seconds));
  } else {
    const bool pm = c.hours >= 12;
    int32_t h = pm ? c.hours - 12 : c.hours;
    if (h == 0) h = 12;
    std::snprintf(b, sizeof b, "%2d%c%02d%c%02d %s", static_cast<int>(h), sep,
                  static_cast<int>(c.minutes), sep, static_cast<int>(c.seconds), pm ? "pm" : "am");
  }
  SetResultString(lib, b);
  return lib.ResultString;
}

int16_t SetClockDate(Library& lib, std::string_view date) {
  // Through the day number, so a day beyond its month's end is carried into the next month.
  auto parsed = ParseDate(lib, date);
  auto d = parsed ? DateOfJdn(JdnOfDate(*parsed)) : std::nullopt;
  if (!d || !HasCmosClock(lib)) return -1;
  const uint8_t b = StatusB(lib);
  platform::Machine& m = lib.machine();
  WriteRegister(m, CmosRegister::DayOfMonth, Encode(d->day, b));
  WriteRegister(m, CmosRegister::Month, Encode(d->month, b));
  WriteRegister(m, CmosRegister::Year, Encode(d->year % 100, b));
  return 0;
}

int16_t SetClockTime(Library& lib, std::string_view time) {
  if (!HasCmosClock(lib)) return -1;
  int32_t t = TimeToSeconds(time) % 86400;
  if (t < 0) t += 86400;
  const int32_t hours = t / 3600, minutes = t / 60 % 60, seconds = t % 60;
  const uint8_t b = StatusB(lib);
  uint8_t hours_value;
  if (b & kStatusB24Hour) {
    hours_value = Encode(hours, b);
  } else {
    const int32_t h12 = hours % 12 == 0 ? 12 : hours % 12;
    hours_value = static_cast<uint8_t>(Encode(h12, b) | (hours >= 12 ? kHoursPm : 0));
  }
  platform::Machine& m = lib.machine();
  WriteRegister(m, CmosRegister::Seconds, Encode(seconds, b));
  WriteRegister(m, CmosRegister::Minutes, Encode(minutes, b));
  WriteRegister(m, CmosRegister::Hours, hours_value);
  return 0;
}

}  // namespace util
