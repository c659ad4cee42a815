// Cells live in text video memory at the adapter's segment plus the BIOS's offset of the shown
// page; the cursor goes through the video BIOS (interrupt 10h) so the presenter follows it.
#include "util/forms/screen_port.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/video/video_bios.h"

namespace forms {

ScreenPort::ScreenPort(platform::Machine& machine) : machine_(machine) {}

int ScreenPort::rows() const {
  // The forms layer works on the 80 x 25 screen; a taller text mode keeps its rows below.
  return 25;
}

int ScreenPort::columns() const {
  int c = machine_.memory().Read16(platform::bda::kScreenColumns);
  return c >= 80 ? 80 : (c > 0 ? c : 80);
}

uint32_t ScreenPort::CellAddress(int row, int col) const {
  const auto& mem = machine_.memory();
  uint32_t base = uint32_t{machine_.video().adapter().text_segment()} << 4;
  uint32_t page = mem.Read16(platform::bda::kPageOffset);
  uint32_t stride = uint32_t{mem.Read16(platform::bda::kScreenColumns)} * 2;
  if (stride == 0) stride = 160;
  return base + page + static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(col) * 2;
}

Cell ScreenPort::Read(int row, int col) const {
  uint16_t w = machine_.memory().Read16(CellAddress(row, col));
  return Cell{static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8)};
}

void ScreenPort::Write(int row, int col, Cell cell) {
  machine_.memory().Write16(CellAddress(row, col), static_cast<uint16_t>(cell.ch | (cell.attr << 8)));
}

void ScreenPort::ReadAll(std::vector<Cell>& out) const {
  const int r = rows(), c = columns();
  out.resize(static_cast<size_t>(r * c));
  std::vector<uint8_t> row_bytes(static_cast<size_t>(c * 2));
  for (int y = 0; y < r; ++y) {
    machine_.memory().ReadBlock(CellAddress(y, 0), row_bytes);
    for (int x = 0; x < c; ++x)
      out[static_cast<size_t>(y * c + x)] = Cell{row_bytes[2 * x], row_bytes[2 * x + 1]};
  }
}

CursorState ScreenPort::Cursor() const {
  const auto& mem = machine_.memory();
  uint8_t page = mem.Read8(platform::bda::kActivePage);
  uint16_t pos = mem.Read16(platform::bda::kCursorPositions + 2u * (page & 7));
  return CursorState{pos >> 8, pos & 0xFF, mem.Read16(platform::bda::kCursorShape)};
}

void ScreenPort::PlaceCursor(int row, int col) {
  platform::Registers r;
  r.set_ah(0x02);
  r.set_bh(machine_.memory().Read8(platform::bda::kActivePage));
  r.set_dh(static_cast<uint8_t>(row));
  r.set_dl(static_cast<uint8_t>(col));
  machine_.Interrupt(0x10, r);
}

void ScreenPort::SetCursorShape(uint16_t shape) {
  platform::Registers r;
  r.set_ah(0x01);
  r.cx = shape;
  machine_.Interrupt(0x10, r);
}

void ScreenPort::RestoreCursor(const CursorState& state) {
  PlaceCursor(state.row, state.col);
  SetCursorShape(state.shape);
}

}  // namespace forms
