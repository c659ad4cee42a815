// The entry stub, the kernel's construction and the per-call setters of the resident handlers.
#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_kernel.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "util/input/mouse_state.h"
#include "util/lib/display_record.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::FarPtr;

SwapKernel::SwapKernel(platform::Machine& machine, util::Library& lib) : machine_(machine), lib_(lib) {
  RegisterHandlers();
}

void SwapKernel::EntryStub(uint16_t psp_segment) {
  // With interrupts disabled, so that no handler changes a vector half-way through the copy.
  machine_.DisableInterrupts();
  startup_vectors_ = TakeVectors();
  machine_.EnableInterrupts();
  psp_ = psp_segment;
  environment_ = machine_.memory().Read16((uint32_t{psp_segment} << 4) + 0x2C);
}

VectorCopy SwapKernel::TakeVectors() const {
  VectorCopy copy;
  for (size_t n = 0; n < copy.vectors.size(); ++n) copy.vectors[n] = machine_.GetVector(static_cast<uint8_t>(n));
  for (size_t i = 0; i < copy.bios_bytes.size(); ++i)
    copy.bios_bytes[i] = machine_.memory().Read8(0x501 + static_cast<uint32_t>(i));
  return copy;
}

void SwapKernel::LoadVectors(const VectorCopy& copy) {
  // The byte at 0504h (the drive a single-floppy machine last used) keeps its current value.
  machine_.DisableInterrupts();
  uint8_t keep = machine_.memory().Read8(0x504);
  for (size_t n = 0; n < copy.vectors.size(); ++n) machine_.SetVector(static_cast<uint8_t>(n), copy.vectors[n]);
  for (size_t i = 0; i < copy.bios_bytes.size(); ++i)
    machine_.memory().Write8(0x501 + static_cast<uint32_t>(i), copy.bios_bytes[i]);
  machine_.memory().Write8(0x504, keep);
  machine_.EnableInterrupts();
}

void SwapKernel::SetShellReservedLines(int16_t lines) {
  // More lines than the kernel keeps cells for are refused: the setting stays as it was.
  if (lines < 0 || static_cast<size_t>(lines) > kMaxReservedLines) return;
  reserved_lines_ = static_cast<uint16_t>(lines);
}

void SwapKernel::SetShellMouseZone(const util::DisplayRecord& record) {
  if (util::MouseButtonCount(lib_) == 0) return;
  zone_mask_ = static_cast<uint16_t>(record.EgaMemoryKb);
  zone_top_ = static_cast<uint16_t>((record.Row1 - 1) * 8);
  zone_left_ = static_cast<uint16_t>((record.Col1 - 1) * 8);
  zone_bottom_ = static_cast<uint16_t>((record.Row2 - 1) * 8);
  zone_right_ = static_cast<uint16_t>((record.Col2 - 1) * 8);
}

namespace {

// A field at the record's place (Row1, Col1, 1-based) in its field attribute.
void PlaceField(StatusField& f, const util::DisplayRecord& record) {
  f.enabled = true;
  f.row = static_cast<uint8_t>(record.Row1 - 1);
  f.column = static_cast<uint8_t>(record.Col1 - 1);
  f.attribute = static_cast<uint8_t>(record.FieldAttr);
}

}  // namespace

void SwapKernel::SetShellText(std::string_view text, const util::DisplayRecord& record) {
  StatusField& f = fields_[0];
  PlaceField(f, record);
  f.text = std::string(text.substr(0, kMaxFieldText));
  f.length = static_cast<uint8_t>(f.text.size());
}

void SwapKernel::SetShellClock(const util::DisplayRecord& record) {
  StatusField& f = fields_[1];
  PlaceField(f, record);
  f.format = static_cast<uint16_t>(record.EgaMemoryKb);
  f.length = f.format <= 2 ? 8 : 5;
}

void SwapKernel::GetShellCursor(util::DisplayRecord& record) const {
  record.Row1 = static_cast<int16_t>(child_cursor_row_ + 1);
  record.Col1 = static_cast<int16_t>(child_cursor_column_ + 1);
}

namespace {

void TwoDigits(std::string& text, size_t at, unsigned n) {
  text[at] = static_cast<char>('0' + (n / 10) % 10);
  text[at + 1] = static_cast<char>('0' + n % 10);
}

}  // namespace

void SwapKernel::SetShellDate(const util::DisplayRecord& record) {
  StatusField& f = fields_[2];
  PlaceField(f, record);
  uint16_t format = static_cast<uint16_t>(record.EgaMemoryKb);
  f.format = format;
  const platform::dos::DosDate date = platform::dos::GetDate(machine_);
  unsigned year = date.year, month = date.month, day = date.day;
  std::string text(10, ' ');
  bool month_first = format % 2 == 0;
  TwoDigits(text, 0, month_first ? month : day);
  TwoDigits(text, 3, month_first ? day : month);
  text[2] = text[5] = static_cast<char>(date_separator_);
  if (format <= 1) {
    TwoDigits(text, 6, year / 100);
    TwoDigits(text, 8, year % 100);
    f.length = 10;
  } else if (format <= 3) {
    TwoDigits(text, 6, year % 100);
    f.length = 8;
  } else {
    f.length = 5;
  }
  f.text = text.substr(0, f.length);
}

void SwapKernel::SetShellDateSeparator(uint8_t character) {
  date_separator_ = character;
  std::string& text = fields_[2].text;
  if (text.size() > 2) text[2] = static_cast<char>(character);
  if (text.size() > 5) text[5] = static_cast<char>(character);
}

std::string SwapKernel::ClockText(uint32_t ticks) const {
  // An hour is taken as 65536 ticks; the last ticks of a day and of an hour stay at 23 and 59.
  unsigned hour = std::min<unsigned>(ticks >> 16, 23);
  unsigned low = ticks & 0xFFFF;
  unsigned minutes = low * 60 / 65520;
  unsigned seconds = (low * 60 % 65520) / 1092;
  if (minutes > 59) {
    minutes = 59;
    seconds = 59;
  }
  seconds = std::min(seconds, 59u);
  if ((ticks >> 16) > 23) minutes = seconds = 59;
  const StatusField& f = fields_[1];
  if (f.format == 2 || f.format == 4) {
    if (hour == 0)
      hour = 12;
    else if (hour > 12)
      hour -= 12;
  }
  std::string text(8, ':');
  TwoDigits(text, 0, hour);
  if (text[0] == '0') text[0] = ' ';
  TwoDigits(text, 3, minutes);
  TwoDigits(text, 6, seconds);
  return text.substr(0, f.format <= 2 ? 8 : 5);
}

void SwapKernel::ClearPerCallOptions() {
  sizes_known_ = false;
  for (auto& f : fields_) f = StatusField{};
  reserved_lines_ = 0;
  timeout_ = 0;
  zone_mask_ = 0;
  no_ems_ = false;
}

}  // namespace swapshell
