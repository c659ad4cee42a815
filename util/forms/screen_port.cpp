// Cells go through the library's direct cell primitives, which bound every access by the
// adapter's memory and wait for the retrace where the library's screen variables ask for it;
// the page is the one the BIOS shows. The cursor goes through the video BIOS (interrupt 10h).
#include "util/forms/screen_port.h"

#include <string>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/video/video_bios.h"
#include "util/lib/library.h"
#include "util/screen/direct_cells.h"
#include "util/screen/video_calls.h"

namespace forms {

namespace {

util::VideoPlace Place(util::Library& lib, int32_t offset) {
  // Before the library's start-up has found the adapter, its segment comes from the machine.
  uint16_t segment = lib.screen.video_segment ? lib.screen.video_segment
                                              : lib.machine().video().adapter().text_segment();
  return util::VideoPlace{segment, offset, lib.screen.snow_guard != 0};
}

}  // namespace

ScreenPort::ScreenPort(util::Library& library) : library_(library) {}

int ScreenPort::rows() const {
  // The forms layer works on the 80 x 25 screen; a taller text mode keeps its rows below.
  return 25;
}

int ScreenPort::columns() const {
  int c = library_.machine().memory().Read16(platform::bda::kScreenColumns);
  return c >= 80 ? 80 : (c > 0 ? c : 80);
}

int32_t ScreenPort::CellOffset(int row, int col) const {
  const auto& mem = library_.machine().memory();
  int32_t page = mem.Read16(platform::bda::kPageOffset);
  int32_t stride = int32_t{mem.Read16(platform::bda::kScreenColumns)} * 2;
  if (stride == 0) stride = 160;
  return page + row * stride + col * 2;
}

Cell ScreenPort::Read(int row, int col) const {
  std::string c = util::CopyCellsOnRetrace(library_, Place(library_, CellOffset(row, col)), 1);
  if (c.size() < 2) return Cell{0xFF, 0xFF};
  return Cell{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1])};
}

void ScreenPort::Write(int row, int col, Cell cell) { WriteRun(row, col, &cell, 1); }

void ScreenPort::WriteRun(int row, int col, const Cell* cells, int count) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    bytes.push_back(static_cast<char>(cells[i].ch));
    bytes.push_back(static_cast<char>(cells[i].attr));
  }
  util::WriteCellsOnRetrace(library_, Place(library_, CellOffset(row, col)), bytes);
}

void ScreenPort::ReadAll(std::vector<Cell>& out) const {
  const int r = rows(), c = 80;
  out.assign(static_cast<size_t>(r * c), Cell{0xFF, 0xFF});
  for (int y = 0; y < r; ++y) {
    std::string bytes = util::CopyCellsOnRetrace(library_, Place(library_, CellOffset(y, 0)), c);
    for (int x = 0; x < c && 2 * x + 1 < static_cast<int>(bytes.size()); ++x)
      out[static_cast<size_t>(y * c + x)] = Cell{static_cast<uint8_t>(bytes[2 * x]), static_cast<uint8_t>(bytes[2 * x + 1])};
  }
}

CursorState ScreenPort::Cursor() const {
  const util::BiosCursor c = util::BiosGetCursor(library_, util::BiosDisplayedPage(library_));
  return CursorState{c.row, c.column, static_cast<uint16_t>((c.start_line << 8) | c.end_line)};
}

void ScreenPort::PlaceCursor(int row, int col) {
  util::BiosSetCursor(library_, util::BiosDisplayedPage(library_), static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

void ScreenPort::SetCursorShape(uint16_t shape) {
  util::BiosSetCursorType(library_, static_cast<uint8_t>(shape >> 8), static_cast<uint8_t>(shape));
}

void ScreenPort::RestoreCursor(const CursorState& state) {
  PlaceCursor(state.row, state.col);
  SetCursorShape(state.shape);
}

}  // namespace forms
