// What the resident handlers keep on the screen: the geometry, the reserved lines (saved,
// cleared, redrawn), the scrolls of the user area, and the status fields, with cell moves timed
// to the horizontal retrace on adapters that show snow.
#include <algorithm>

#include "platform/exec/child_programs.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"

namespace swapshell {

using platform::Registers;

namespace {

// A status port that never changes its retrace bit must not hang the handler.
constexpr int kRetraceWaitLimit = 4096;

}  // namespace

void SwapKernel::Geometry() {
  platform::MemoryImage& m = machine_.memory();
  Registers q;
  q.set_ah(0x0F);
  OldVideo(q);
  video_mode_ = static_cast<uint8_t>(q.al() & 0x7F);
  rows_ = 25;
  if (video_mode_ <= 4) {
    video_segment_ = 0xB800;
    snow_ = true;
    Registers ega;
    ega.set_ah(0x12);
    ega.set_bl(0x10);
    OldVideo(ega);
    if (ega.bl() != 0x10) {
      snow_ = false;
      Registers font;
      font.ax = 0x1130;
      font.set_bh(0);
      OldVideo(font);
      rows_ = static_cast<uint16_t>(font.dl() + 1);
      if (zone_mask_ != 0) {
        Registers range;
        range.ax = 0x0008;
        range.cx = 0;
        range.dx = static_cast<uint16_t>((rows_ - 1) * 8);
        Mouse(range);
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
  Registers r;
  r.ax = 0x0600;
  r.set_bh(0x07);
  r.set_ch(static_cast<uint8_t>(last_user_row_ + 1));
  r.set_cl(0);
  r.set_dh(static_cast<uint8_t>(rows_ - 1));
  r.set_dl(static_cast<uint8_t>(columns_ - 1));
  OldVideo(r);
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
    Registers hide;
    hide.ax = 0x0002;
    Mouse(hide);
  }
  Registers r;
  r.set_ah(0x06);
  r.set_al(static_cast<uint8_t>(std::min(lines, 255)));
  r.set_bh(remembered_attribute_ != 0 ? remembered_attribute_ : 0x07);
  r.cx = 0;
  r.set_dh(static_cast<uint8_t>(last_user_row_));
  r.set_dl(static_cast<uint8_t>(columns_ - 1));
  OldVideo(r);
  if (zone_mask_ != 0) {
    Registers show;
    show.ax = 0x0001;
    Mouse(show);
  }
}

void SwapKernel::ScrollWholeScreen(int lines) {
  if (lines < 1) return;
  Registers r;
  r.set_ah(0x06);
  r.set_al(static_cast<uint8_t>(std::min(lines, 255)));
  r.set_bh(remembered_attribute_ != 0 ? remembered_attribute_ : 0x07);
  r.cx = 0;
  r.set_dh(static_cast<uint8_t>(rows_ - 1));
  r.set_dl(static_cast<uint8_t>(columns_ - 1));
  OldVideo(r);
}

void SwapKernel::SetCursor(uint8_t row, uint8_t column) {
  Registers r;
  r.set_ah(0x02);
  r.set_bh(0);
  r.set_dh(row);
  r.set_dl(column);
  OldVideo(r);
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
  if (fields_[0].enabled) DrawField(fields_[0], fields_[0].text);
  if (fields_[1].enabled) DrawField(fields_[1], ClockText(machine_.memory().Read32(platform::bda::kTickCount)));
  if (fields_[2].enabled) DrawField(fields_[2], fields_[2].text);
}

}  // namespace swapshell
