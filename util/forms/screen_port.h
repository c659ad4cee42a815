// The one seam between the forms layer and the screen: reading and writing cells of the shown
// text page and placing the cursor. Everything the layer draws passes through here.
#pragma once

#include <cstdint>
#include <vector>

#include "util/forms/cells.h"

namespace util {
class Library;
}

namespace forms {

struct CursorState {
  int row = 0, col = 0;
  uint16_t shape = 0x0607;  // start scan line high, end scan line low
};

class ScreenPort {
 public:
  explicit ScreenPort(util::Library& library);

  int rows() const;
  int columns() const;

  Cell Read(int row, int col) const;
  void Write(int row, int col, Cell cell);
  // A run of cells from (row, col) along the row.
  void WriteRun(int row, int col, const Cell* cells, int count);
  // The whole page, row by row.
  void ReadAll(std::vector<Cell>& out) const;

  CursorState Cursor() const;
  void PlaceCursor(int row, int col);
  void SetCursorShape(uint16_t shape);
  void HideCursor() { SetCursorShape(kHiddenShape); }
  void RestoreCursor(const CursorState& state);

  // Start line with bit 5 set: the CRT controller shows no cursor.
  static constexpr uint16_t kHiddenShape = 0x2000;

 private:
  int32_t CellOffset(int row, int col) const;

  util::Library& library_;
};

}  // namespace forms
