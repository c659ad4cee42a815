// What the displayed page shows at one moment: the cells, the cursor, and whether the attributes
// are monochrome ones. The presenter draws from it; tests read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct ScreenSnapshot {
  uint16_t columns = 80;
  uint16_t rows = 25;
  std::vector<uint16_t> cells;  // row by row: character in the low byte, attribute in the high
  uint16_t cursor_row = 0;
  uint16_t cursor_column = 0;
  bool cursor_visible = true;
  bool monochrome = false;

  uint8_t CharAt(int row, int column) const { return static_cast<uint8_t>(cells[Index(row, column)]); }
  uint8_t AttrAt(int row, int column) const { return static_cast<uint8_t>(cells[Index(row, column)] >> 8); }
  std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row) * columns + column; }
};

}  // namespace platform
