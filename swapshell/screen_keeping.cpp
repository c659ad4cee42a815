// What the resident handlers keep on the screen: the geometry, the reserved lines (saved,
// cleared, redrawn), the scrolls of the user area, and the status fields, with cell moves timed
// to the horizontal retrace on adapters that show snow.
#include <algorithm>

#include "platform/exec/child_programs.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_calls.h"
#include "platform/video/video_calls.h"
#include "swapshell/swap_kernel.h"

namespace swapshell {


namespace {

// A status port that never changes its retrace bit must not hang the handler.
constexpr int kRetraceWaitLimit = 4096;

}  // namespace

void SwapKernel::Geometry() {
  platform::MemoryImage& m = machine_.memory();
  video_mode_ = static_cast<uint8_t>(platform::video::GetVideoState(OldBios()).mode & 0x7F);
  rows_ = 25;
  if (video_mode_ <= 4) {
    video_segment_ = 0xB800;
    snow_ = true;
    if (platform::video::GetEgaInformation(OldBios()).present()) {
      snow_ = false;
      rows_ = static_cast<uint16_t>(platform::video::FontLastRow(OldBios()) + 1);
      if (zone_mask_ != 0) {
        platform::mouse::SetVerticalLimits(machine_, 0, static_cast<uint16_t>((rows_ - 1) * 8));
      }
    }
  } else {
    video_segment_ = 0xB000;
    snow_ = false;
  }
  columns_ = std::max<uint16_t>(m.Read16(platform::bda::kScreenColumns), 1);
  if (reserved_lines_ > 0)
    reserved_offset_ = static_cast<uint16_t>(columns_ * rows_ * 2 - reserved_lines_ * 160);
  last_user_row_ = rows_ - reserved_lines_ - 1;
  // The child's terminal has the user rows while the child itself runs.
  machine_.children().SetUserRows(reserved_lines_ > 0 ? last_user_row_ + 1 : 0);
}

void SwapKernel::PutCell(uint32_t at, uint16_t cell) {
  platform::MemoryImage& m = machine_.memory();
  if (!snow_) {
    m.Write16(at, cell);
    return;
  }
  // Wait for the end of a retrace, then for the start of the next one, and move the cell in it.
  uint16_t status_port = static_cast<uint16_t>(m.Read16(platform::bda::kCrtPort) + 6);
  for (int n = 0; n < kRetraceWaitLimit && (machine_.ports().In(status_port) & 1); ++n) {
  }
  machine_.DisableInterrupts();
  for (int n = 0; n < kRetraceWaitLimit && !(machine_.ports().In(status_port) & 1); ++n) {
  }
  m.Write16(at, cell);
  machine_.EnableInterrupts();
}

void SwapKernel::SaveReservedLines() {
  platform::MemoryImage& m = machine_.memory();
  uint32_t cells = reserved_lines_ * 80u;
  uint32_t from = (uint32_t{video_segment_} << 4) + reserved_offset_;
  for (uint32_t i = 0; i < cells; ++i) saved_cells_[i] = m.Read16(from + i * 2);
}

void SwapKernel::ClearReservedLines() {
  platform::video::ScrollUp(OldBios(), 0, 0x07, static_cast<uint8_t>(last_user_row_ + 1), 0,
                            static_cast<uint8_t>(rows_ - 1), static_cast<uint8_t>(columns_ - 1));
}

void SwapKernel::RedrawReservedLines() {
  if (depth_ != 0 || reserved_lines_ == 0 || !TextMode()) return;
  uint32_t cells = reserved_lines_ * 80u;
  uint32_t to = (uint32_t{video_segment_} << 4) + reserved_offset_ + page_offset_;
  for (uint32_t i = 0; i < cells; ++i) PutCell(to + i * 2, saved_cells_[i]);
}

void SwapKernel::ScrollUserArea(int lines) {
  if (lines < 1) return;
  if (mouse_buttons_ != 0) {
    platform::mouse::HidePointer(machine_);
  }
  platform::video::ScrollUp(OldBios(), static_cast<uint8_t>(std::min(lines, 255)), ScrollAttribute(), 0, 0,
                            static_cast<uint8_t>(last_user_row_), static_cast<uint8_t>(columns_ - 1));
  if (zone_mask_ != 0) {
    platform::mouse::ShowPointer(machine_);
  }
}

void SwapKernel::ScrollWholeScreen(int lines) {
  if (lines < 1) return;
  platform::video::ScrollUp(OldBios(), static_cast<uint8_t>(std::min(lines, 255)), ScrollAttribute(), 0, 0,
                            static_cast<uint8_t>(rows_ - 1), static_cast<uint8_t>(columns_ - 1));
}

void SwapKernel::SetCursor(uint8_t row, uint8_t column) {
  platform::video::SetCursorPosition(OldBios(), 0, row, column);
}

uint8_t SwapKernel::CursorRow() const {
  return static_cast<uint8_t>(machine_.memory().Read16(platform::bda::kCursorPositions) >> 8);
}

void SwapKernel::DrawField(const StatusField& field, std::string_view text) {
  // Fields are clipped to the displayed page.
  uint32_t page_bytes = uint32_t{columns_} * rows_ * 2;
  uint32_t offset = (uint32_t{field.row} * columns_ + field.column) * 2;
  if (offset >= page_bytes) return;
  size_t length = std::min<size_t>({text.size(), field.length, (page_bytes - offset) / 2});
  uint32_t base = (uint32_t{video_segment_} << 4) + page_offset_ + offset;
  for (size_t i = 0; i < length; ++i)
    PutCell(base + static_cast<uint32_t>(i) * 2,
            static_cast<uint16_t>((field.attribute << 8) | static_cast<uint8_t>(text[i])));
}

void SwapKernel::DrawFields() {
  const StatusFields& f = status_fields_;
  if (f.text().enabled) DrawField(f.text(), f.text().text);
  if (f.clock().enabled) DrawField(f.clock(), f.ClockText(machine_.memory().Read32(platform::bda::kTickCount)));
  if (f.date().enabled) DrawField(f.date(), f.date().text);
}

}  // namespace swapshell
