// The texts that the swapping shell keeps on the screen while a child runs: a fixed text, the
// clock and the date, each at its place in its attribute, redrawn every interval of ticks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_calls.h"

namespace util {
struct DisplayRecord;
}

namespace swapshell {

inline constexpr size_t kMaxFieldText = 80;

// A text, clock or date shown on the screen while the child runs.
struct StatusField {
  bool enabled = false;
  uint8_t row = 0, column = 0, attribute = 0x07;
  uint16_t format = 0;
  uint8_t length = 0;
  std::string text;
};

class StatusFields {
 public:
  // The record's Row1, Col1 (1-based) place a field, FieldAttr is its attribute and EgaMemoryKb
  // its format.
  void SetText(std::string_view text, const util::DisplayRecord& record);
  void SetClock(const util::DisplayRecord& record);
  // The date text is made now, from date.
  void SetDate(const util::DisplayRecord& record, const platform::dos::DosDate& date);
  void SetDateSeparator(uint8_t character);
  void SetInterval(uint16_t ticks) { interval_ = ticks; }
  // The fields are per call; the interval and the separator are kept.
  void ClearFields() { fields_ = {}; }

  const StatusField& text() const { return fields_[0]; }
  const StatusField& clock() const { return fields_[1]; }
  const StatusField& date() const { return fields_[2]; }
  uint16_t interval() const { return interval_; }
  // The clock text for a BIOS tick count, as the clock field shows it.
  std::string ClockText(uint32_t ticks) const;

 private:
  std::array<StatusField, 3> fields_{};
  uint16_t interval_ = 18;
  uint8_t date_separator_ = '-';
};

}  // namespace swapshell
