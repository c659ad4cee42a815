// The entry stub, the kernel's construction and the per-call setters of the resident handlers.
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

SwapKernel::SwapKernel(platform::Machine& machine, util::Library& lib)
    : machine_(machine), lib_(lib), swap_file_(machine, lib), ems_(machine, lib) {
  RegisterHandlers();
}

int16_t SwapKernel::SetSwapFile(std::string_view name) {
  // The program path's place is free between child runs.
  return swap_file_.Set(name, SwapPathPlace(), FarAt(kProgramPath));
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

void SwapKernel::SetShellText(std::string_view text, const util::DisplayRecord& record) {
  status_fields_.SetText(text, record);
}

void SwapKernel::SetShellClock(const util::DisplayRecord& record) { status_fields_.SetClock(record); }

void SwapKernel::SetShellDate(const util::DisplayRecord& record) {
  status_fields_.SetDate(record, platform::dos::GetDate(machine_));
}

void SwapKernel::SetShellDateSeparator(uint8_t character) { status_fields_.SetDateSeparator(character); }

void SwapKernel::GetShellCursor(util::DisplayRecord& record) const {
  record.Row1 = static_cast<int16_t>(child_cursor_row_ + 1);
  record.Col1 = static_cast<int16_t>(child_cursor_column_ + 1);
}

void SwapKernel::ClearPerCallOptions() {
  sizes_known_ = false;
  status_fields_.ClearFields();
  reserved_lines_ = 0;
  timeout_ = 0;
  zone_mask_ = 0;
  ems_.Enable();
}

}  // namespace swapshell
