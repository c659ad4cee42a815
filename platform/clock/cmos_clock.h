// The real-time clock on ports 70h (index) and 71h (data). It shows the host's local time plus
// an offset; setting any of its time or date registers changes only the offset. Values are BCD
// or binary, 24- or 12-hour, as status register B says.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock/civil_time.h"

namespace platform {

class PortBus;

enum class CmosRegister : uint8_t {
  Seconds = 0x00,
  Minutes = 0x02,
  Hours = 0x04,
  DayOfWeek = 0x06,  // 1 = Sunday
  DayOfMonth = 0x07,
  Month = 0x08,
  Year = 0x09,  // two digits
  StatusA = 0x0A,
  StatusB = 0x0B,
  StatusC = 0x0C,
  StatusD = 0x0D,
  Century = 0x32,
};

// Status register B bits.
inline constexpr uint8_t kCmosTwentyFourHour = 0x02;
inline constexpr uint8_t kCmosBinary = 0x04;

class CmosClock {
 public:
  static constexpr uint16_t kIndexPort = 0x70;
  static constexpr uint16_t kDataPort = 0x71;

  // host_local_seconds: the host's local time as seconds since 1970-01-01.
  CmosClock(PortBus& ports, std::function<int64_t()> host_local_seconds);

  CivilTime Now() const;
  void Set(const CivilTime& t);
  int64_t offset_seconds() const { return offset_seconds_; }

  // Runs before every data-port read: a test can move the clock in the middle of a read.
  void SetReadHook(std::function<void()> hook) { read_hook_ = std::move(hook); }

 private:
  uint8_t Read(uint8_t index) const;
  void Write(uint8_t index, uint8_t value);
  uint8_t Encode(int value) const;
  int Decode(uint8_t value) const;
  uint8_t EncodeHours(int hour) const;
  int DecodeHours(uint8_t value) const;

  // The date registers as written while they do not yet form a date (the day written before the
  // month that has it): kept as written until a later write completes a valid date.
  struct DateFields {
    int year, month, day;
  };
  DateFields ShownDate(const CivilTime& now) const;

  std::function<int64_t()> host_local_seconds_;
  std::optional<DateFields> pending_date_;
  std::function<void()> read_hook_;
  int64_t offset_seconds_ = 0;
  uint8_t index_ = 0;
  std::array<uint8_t, 128> ram_{};
};

}  // namespace platform
