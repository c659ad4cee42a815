// Interrupt 10h. The BIOS data area is the one place of the video state: the mode, the columns,
// the page, the cursors and the rows live there and are read back from there, so a program that
// pokes those bytes is honoured.
#include "platform/video/video_bios.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

constexpr uint16_t kBlank = 0x0720;
// Bit 5 of the cursor start line hides the cursor.
constexpr uint8_t kCursorHideBit = 0x20;

}  // namespace

VideoBios::VideoBios(Machine& machine) : machine_(machine), adapter_(machine) {
  // The power-on mode set: the profile's mode and rows, video memory blank.
  InitialiseMode(machine.profile().video_mode, machine.profile().rows);
  ClearTextMemory();
  machine_.Hook(0x10, "video BIOS", [this](Registers& r) { Dispatch(r); });
}

uint8_t VideoBios::mode() const { return machine_.memory().Read8(bda::kVideoMode); }
uint8_t VideoBios::columns() const { return static_cast<uint8_t>(machine_.memory().Read16(bda::kScreenColumns)); }
uint8_t VideoBios::rows() const {
  return adapter_.is_ega_class() ? static_cast<uint8_t>(machine_.memory().Read8(bda::kRowsMinusOne) + 1) : 25;
}
uint8_t VideoBios::active_page() const { return machine_.memory().Read8(bda::kActivePage); }
uint16_t VideoBios::page_bytes() const { return machine_.memory().Read16(bda::kPageSizeBytes); }
bool VideoBios::text_mode() const {
  const uint8_t m = mode();
  return m <= 3 || m == 7;
}

CursorPosition VideoBios::Cursor(uint8_t page) const {
  const uint16_t w = machine_.memory().Read16(bda::kCursorPositions + 2u * (page & 7));
  return {static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w)};
}

void VideoBios::InitialiseMode(uint8_t mode, uint8_t rows) {
  MemoryImage& m = machine_.memory();
  uint8_t columns = (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13) ? 40 : 80;
  m.Write8(bda::kVideoMode, mode);
  m.Write16(bda::kScreenColumns, columns);
  m.Write16(bda::kPageSizeBytes, static_cast<uint16_t>(((columns * rows * 2) + 0xFF) & ~0xFF));
  m.Write16(bda::kPageOffset, 0);
  m.Write8(bda::kActivePage, 0);
  m.Write16(bda::kCrtPort, adapter_.is_colour() ? 0x3D4 : 0x3B4);
  m.Write16(bda::kCursorShape, mode == 7 ? 0x0B0C : 0x0607);
  for (int p = 0; p < 8; ++p) m.Write16(bda::kCursorPositions + 2u * p, 0);
  if (adapter_.is_ega_class()) {
    m.Write8(bda::kRowsMinusOne, static_cast<uint8_t>(rows - 1));
    m.Write16(bda::kCharHeight, rows > 25 ? 8 : (adapter_.is_vga() ? 16 : 14));
  }
}

void VideoBios::Dispatch(Registers& regs) {
  switch (static_cast<VideoFunction>(regs.ah())) {
    case VideoFunction::SetMode: SetMode(regs.al()); break;
    case VideoFunction::SetCursorType: machine_.memory().Write16(bda::kCursorShape, regs.cx); break;
    case VideoFunction::SetCursorPosition: SetCursor(regs.bh(), regs.dh(), regs.dl()); break;
    case VideoFunction::GetCursor: {
      const CursorPosition c = Cursor(regs.bh());
      regs.cx = machine_.memory().Read16(bda::kCursorShape);
      regs.set_dh(c.row);
      regs.set_dl(c.column);
      break;
    }
    case VideoFunction::SelectPage: SelectPage(regs.al()); break;
    case VideoFunction::ScrollUp:
    case VideoFunction::ScrollDown:
      Scroll(active_page(), regs.ah() == 0x06, regs.al(), regs.bh(), regs.ch(), regs.cl(), regs.dh(), regs.dl());
      break;
    case VideoFunction::ReadCell: {
      const CursorPosition c = Cursor(regs.bh());
      if (text_mode()) regs.ax = ReadCellAt(regs.bh(), uint32_t{c.row} * columns() + c.column);
      break;
    }
    case VideoFunction::WriteCell: WriteCells(regs.bh(), regs.al(), regs.bl(), regs.cx); break;
    case VideoFunction::Teletype: Teletype(regs.bh(), regs.al()); break;
    case VideoFunction::GetVideoState: GetVideoState(regs); break;
    case VideoFunction::Font: FontInformation(regs); break;
    case VideoFunction::EgaInformation: EgaInformation(regs); break;
    case VideoFunction::DisplayCombination: DisplayCombination(regs); break;
    default: break;  // an unsupported function leaves the registers as they were
  }
}

void VideoBios::SetMode(uint8_t mode_and_flag) {
  const uint8_t mode = mode_and_flag & 0x7F;
  // Only the text modes that the adapter has: 0-3 on colour adapters, 7 on monochrome ones.
  const bool supported = adapter_.is_colour() ? mode <= 3 : mode == 7;
  if (!supported) return;
  InitialiseMode(mode, 25);
  // Bit 7 of the mode keeps video memory as it is.
  if (!(mode_and_flag & 0x80)) ClearTextMemory();
}

void VideoBios::ClearTextMemory() {
  const uint32_t base = uint32_t{adapter_.text_segment()} << 4;
  machine_.memory().Fill16(base, adapter_.text_memory_bytes() / 2, kBlank);
}

void VideoBios::SetCursor(uint8_t page, uint8_t row, uint8_t column) {
  machine_.memory().Write16(bda::kCursorPositions + 2u * (page & 7), static_cast<uint16_t>(row << 8 | column));
}

void VideoBios::SelectPage(uint8_t page) {
  if (!text_mode() || page >= adapter_.PageCount(page_bytes())) return;
  machine_.memory().Write8(bda::kActivePage, page);
  machine_.memory().Write16(bda::kPageOffset, static_cast<uint16_t>(page * page_bytes()));
}

void VideoBios::Scroll(uint8_t page, bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left,
                       uint8_t bottom, uint8_t right) {
  if (!text_mode()) return;
  // The window is clipped to the screen; an empty window does nothing.
  const uint32_t cols = columns();
  if (bottom >= rows()) bottom = static_cast<uint8_t>(rows() - 1);
  if (right >= cols) right = static_cast<uint8_t>(cols - 1);
  if (top > bottom || left > right) return;
  const uint32_t height = bottom - top + 1u;
  const uint32_t n = (lines == 0 || lines >= height) ? height : lines;
  const uint16_t blank = static_cast<uint16_t>(attr << 8 | 0x20);
  for (uint32_t i = 0; i < height; ++i) {
    // Scrolling up fills rows from the top down with the row n below; down the other way round.
    const uint32_t row = up ? top + i : bottom - i;
    const bool from_window = i + n < height;
    const uint32_t source = up ? row + n : row - n;
    for (uint32_t c = left; c <= right; ++c) {
      const uint16_t cell = from_window ? ReadCellAt(page, source * cols + c) : blank;
      WriteCellAt(page, row * cols + c, cell);
    }
  }
}

void VideoBios::WriteCells(uint8_t page, uint8_t character, uint8_t attr, uint16_t count) {
  if (!text_mode()) return;
  // The run goes on into the next rows from the cursor, which does not move.
  const CursorPosition c = Cursor(page);
  const uint32_t start = uint32_t{c.row} * columns() + c.column;
  const uint16_t cell = static_cast<uint16_t>(attr << 8 | character);
  for (uint32_t i = 0; i < count; ++i) WriteCellAt(page, start + i, cell);
}

void VideoBios::Teletype(uint8_t page, uint8_t character) {
  if (!text_mode()) return;
  const uint8_t cols = columns();
  const uint8_t last_row = static_cast<uint8_t>(rows() - 1);
  CursorPosition c = Cursor(page);
  switch (character) {
    case 0x07: break;  // the bell: the speaker is not the screen's business
    case 0x08:
      if (c.column > 0) --c.column;
      break;
    case 0x0A: ++c.row; break;
    case 0x0D: c.column = 0; break;
    default:
      WriteCharAt(page, uint32_t{c.row} * cols + c.column, character);
      if (++c.column >= cols) {
        c.column = 0;
        ++c.row;
      }
      break;
  }
  if (c.row > last_row) {
    // The new bottom line takes the attribute of the cell at the cursor on the old one.
    const uint8_t attr = static_cast<uint8_t>(ReadCellAt(page, uint32_t{last_row} * cols + c.column) >> 8);
    Scroll(page, true, 1, attr, 0, 0, last_row, static_cast<uint8_t>(cols - 1));
    c.row = last_row;
  }
  SetCursor(page, c.row, c.column);
}

void VideoBios::GetVideoState(Registers& regs) {
  regs.set_al(mode());
  regs.set_ah(columns());
  regs.set_bh(machine_.memory().Read8(bda::kActivePage));
}

void VideoBios::FontInformation(Registers& regs) {
  if (!adapter_.is_ega_class() || regs.al() != 0x30) return;
  regs.cx = machine_.memory().Read16(bda::kCharHeight);
  regs.set_dl(machine_.memory().Read8(bda::kRowsMinusOne));
  regs.es = 0xC000;
  regs.bp = 0;
}

void VideoBios::EgaInformation(Registers& regs) {
  if (!adapter_.is_ega_class() || regs.bl() != 0x10) return;
  bool mono = !adapter_.is_colour();
  regs.set_bh(mono ? 1 : 0);
  // Memory code: 0 = 64 KB, 1 = 128 KB, 2 = 192 KB, 3 = 256 KB.
  uint16_t kb = adapter_.memory_kb();
  regs.set_bl(static_cast<uint8_t>(kb >= 256 ? 3 : kb / 64 - 1));
  regs.cx = 0x0009;
}

void VideoBios::DisplayCombination(Registers& regs) {
  if (!adapter_.is_vga() || regs.al() != 0x00) return;
  regs.set_al(0x1A);
  regs.set_bl(adapter_.is_colour() ? 0x08 : 0x07);
  regs.set_bh(0x00);
}

uint32_t VideoBios::CellAddress(uint8_t page, uint32_t index) const {
  return (uint32_t{adapter_.text_segment()} << 4) + uint32_t{page} * page_bytes() + index * 2;
}

uint16_t VideoBios::ReadCellAt(uint8_t page, uint32_t index) const {
  const uint32_t offset = uint32_t{page} * page_bytes() + index * 2;
  if (offset + 1 >= adapter_.text_memory_bytes()) return 0;
  return machine_.memory().Read16(CellAddress(page, index));
}

void VideoBios::WriteCellAt(uint8_t page, uint32_t index, uint16_t cell) {
  const uint32_t offset = uint32_t{page} * page_bytes() + index * 2;
  if (offset + 1 >= adapter_.text_memory_bytes()) return;
  machine_.memory().Write16(CellAddress(page, index), cell);
}

void VideoBios::WriteCharAt(uint8_t page, uint32_t index, uint8_t character) {
  const uint32_t offset = uint32_t{page} * page_bytes() + index * 2;
  if (offset + 1 >= adapter_.text_memory_bytes()) return;
  machine_.memory().Write8(CellAddress(page, index), character);
}

ScreenSnapshot VideoBios::Snapshot() const {
  ScreenSnapshot s;
  s.columns = columns();
  s.rows = rows();
  s.monochrome = !adapter_.is_colour() || mode() == 7;
  const uint8_t page = active_page();
  const CursorPosition c = Cursor(page);
  s.cursor_row = c.row;
  s.cursor_column = c.column;
  s.cursor_visible = !(machine_.memory().Read16(bda::kCursorShape) >> 8 & kCursorHideBit) &&
                     c.row < s.rows && c.column < s.columns;
  // The monitor shows from the start address, whatever page number the data area holds.
  const uint32_t base = uint32_t{adapter_.text_segment()} << 4;
  const uint32_t start = machine_.memory().Read16(bda::kPageOffset);
  s.cells.resize(size_t{s.columns} * s.rows);
  for (size_t i = 0; i < s.cells.size(); ++i) {
    const uint32_t offset = start + static_cast<uint32_t>(i) * 2;
    s.cells[i] = offset + 1 < adapter_.text_memory_bytes() ? machine_.memory().Read16(base + offset) : kBlank;
  }
  return s;
}

}  // namespace platform
