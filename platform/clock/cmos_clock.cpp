// Register encoding of the real-time clock and the offset rule.
#include "platform/clock/cmos_clock.h"

#include <algorithm>

#include "platform/machine/port_bus.h"

namespace platform {

namespace {

// Holds two decimal digits, so the value must be 0 to 99: 59 becomes 0x59.
uint8_t ToBcd(int v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); }
int FromBcd(uint8_t v) { return (v >> 4) * 10 + (v & 0x0F); }

}  // namespace

CmosClock::CmosClock(PortBus& ports, std::function<int64_t()> host_local_seconds)
    : host_local_seconds_(std::move(host_local_seconds)) {
  ram_[static_cast<uint8_t>(CmosRegister::StatusA)] = 0x26;  // 32768 Hz base, 1024 Hz rate
  ram_[static_cast<uint8_t>(CmosRegister::StatusB)] = kCmosTwentyFourHour;
  ram_[static_cast<uint8_t>(CmosRegister::StatusD)] = 0x80;  // battery good
  // A program first writes a register number to the index port, and the next data access uses it.
  // The number stays selected, so repeated data reads see the same register.
  ports.Claim(
      kIndexPort, kDataPort,
      [this](uint16_t port) -> uint8_t {
        if (port == kIndexPort) return 0xFF;
        // Must come before Read, which asks for the current time, so that a clock moved by the
        // hook already shows in this read.
        if (read_hook_) read_hook_();
        return Read(index_);
      },
      [this](uint16_t port, uint8_t value) {
        if (port == kIndexPort)
          index_ = value & 0x7F;  // bit 7 masks the non-maskable interrupt
        else
          Write(index_, value);
      });
}

// Worked out afresh at each call, so the clock keeps running with the host and only the offset is
// stored.
CivilTime CmosClock::Now() const { return CivilFromSeconds(host_local_seconds_() + offset_seconds_); }

void CmosClock::Set(const CivilTime& t) {
  pending_date_.reset();
  // With the host at 1000 seconds and a new time of 4600, the offset becomes 3600 and later calls
  // of Now add it back.
  offset_seconds_ = SecondsFromCivil(t) - host_local_seconds_();
}

uint8_t CmosClock::Encode(int value) const {
  // Status register B is looked up at every access, so a program that switches the format sees it
  // in its next read; no stored time needs converting.
  if (ram_[static_cast<uint8_t>(CmosRegister::StatusB)] & kCmosBinary) return static_cast<uint8_t>(value);
  return ToBcd(value);
}

int CmosClock::Decode(uint8_t value) const {
  if (ram_[static_cast<uint8_t>(CmosRegister::StatusB)] & kCmosBinary) return value;
  return FromBcd(value);
}

// In 12-hour mode the hours run 1 to 12 and bit 7 marks the afternoon.
uint8_t CmosClock::EncodeHours(int hour) const {
  if (ram_[static_cast<uint8_t>(CmosRegister::StatusB)] & kCmosTwentyFourHour) return Encode(hour);
  // Midnight and noon both show as 12. In BCD, hour 0 reads as 0x12, hour 12 as 0x92 and hour 13
  // as 0x81.
  int h12 = hour % 12 == 0 ? 12 : hour % 12;
  return static_cast<uint8_t>(Encode(h12) | (hour >= 12 ? 0x80 : 0));
}

int CmosClock::DecodeHours(uint8_t value) const {
  if (ram_[static_cast<uint8_t>(CmosRegister::StatusB)] & kCmosTwentyFourHour) return Decode(value);
  // The remainder turns 12 into 0 before the afternoon is added: 0x92 becomes 0 + 12 = 12, and
  // 0x12 becomes 0.
  int h = Decode(value & 0x7F) % 12;
  return (value & 0x80) ? h + 12 : h;
}

CmosClock::DateFields CmosClock::ShownDate(const CivilTime& now) const {
  return pending_date_ ? *pending_date_ : DateFields{now.year, now.month, now.day};
}

// Each read takes a new time, so the seconds, minutes and hours of one sequence of reads can come
// from different moments.
uint8_t CmosClock::Read(uint8_t index) const {
  CivilTime t = Now();
  const DateFields shown = ShownDate(t);
  t.year = shown.year;
  t.month = shown.month;
  t.day = shown.day;
  switch (static_cast<CmosRegister>(index)) {
    case CmosRegister::Seconds: return Encode(t.second);
    case CmosRegister::Minutes: return Encode(t.minute);
    case CmosRegister::Hours: return EncodeHours(t.hour);
    case CmosRegister::DayOfWeek:
      // A pending day may not exist in its month, so it is cut to the last one for the weekday: 31
      // February 2026 counts as the 28th, a Saturday, and reads as 7.
      return Encode(DayOfWeek(DaysFromCivil(t.year, t.month, std::min(t.day, DaysInMonth(t.year, t.month)))) + 1);
    case CmosRegister::DayOfMonth: return Encode(t.day);
    case CmosRegister::Month: return Encode(t.month);
    case CmosRegister::Year: return Encode(t.year % 100);
    case CmosRegister::Century: return Encode(t.year / 100);
    case CmosRegister::StatusC: return 0;
    default: return ram_[index];
  }
}

// A time or date register is not stored: the current time is taken apart, one field is replaced
// and the whole is handed to Set, which turns it into an offset.
void CmosClock::Write(uint8_t index, uint8_t value) {
  CivilTime t = Now();
  DateFields date = ShownDate(t);
  bool date_field = false;
  switch (static_cast<CmosRegister>(index)) {
    case CmosRegister::Seconds: t.second = Decode(value); break;
    case CmosRegister::Minutes: t.minute = Decode(value); break;
    case CmosRegister::Hours: t.hour = DecodeHours(value); break;
    case CmosRegister::DayOfMonth: date.day = Decode(value);
      date_field = true;
      break;
    case CmosRegister::Month: date.month = Decode(value);
      date_field = true;
      break;
    // Only the last two digits change: in 1999, writing 26 gives 1926, and writing 20 to the
    // century register then gives 2026.
    case CmosRegister::Year: date.year = date.year / 100 * 100 + Decode(value);
      date_field = true;
      break;
    case CmosRegister::Century: date.year = Decode(value) * 100 + date.year % 100;
      date_field = true;
      break;
    case CmosRegister::DayOfWeek:
    case CmosRegister::StatusC:
    case CmosRegister::StatusD: return;  // follow from the date, or read-only
    case CmosRegister::StatusA:
      ram_[index] = value & 0x7F;  // the update-in-progress bit is the clock's own
      return;
    default: ram_[index] = value; return;
  }
  // Decoding does not check digits, so an impossible value such as minute 75 is dropped here and
  // the clock stays as it was.
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return;
  if (date_field) {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return;
    // With the clock in April, writing day 31 is held back; writing month 5 then makes 31 May,
    // which is set. Until then Now still reports the old date.
    if (!IsValidDate(date.year, date.month, date.day)) {
      pending_date_ = date;
      return;
    }
    pending_date_.reset();
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
  }
  Set(t);
}

}  // namespace platform
