// BIOS cell runs. The write and read functions work at the cursor and leave it there, so the
// run moves the cursor itself after each cell.
#include "util/screen/bios_cells.h"

#include <algorithm>

#include "util/lib/library.h"
#include "util/screen/video_calls.h"

namespace util {

namespace {

// The cursor of the write page, moved on cell by cell.
class RunCursor {
 public:
  // The column count is the BIOS's, not lib.screen.columns, and is read once, so the wrap follows
  // the mode in force when the run starts.
  explicit RunCursor(Library& lib)
      : lib_(lib), page_(static_cast<uint8_t>(lib.screen.write_page)), columns_(BiosColumns(lib)) {
    BiosCursor c = BiosGetCursor(lib_, page_);
    row_ = c.row;
    column_ = c.column;
  }

  uint8_t page() const { return page_; }

  void Advance() {
    ++column_;
    // At 80 columns the step from column 79 goes to column 0 of the next row. Nothing scrolls
    // here.
    if (column_ >= columns_) {
      column_ = 0;
      ++row_;
    }
    BiosSetCursor(lib_, page_, static_cast<uint8_t>(row_), static_cast<uint8_t>(column_));
  }

 private:
  Library& lib_;
  uint8_t page_;
  uint16_t columns_;
  uint16_t row_ = 0;
  uint16_t column_ = 0;
};

}  // namespace

void WriteCharsViaBios(Library& lib, std::string_view text, uint8_t attr) {
  if (text.empty()) return;
  RunCursor cursor(lib);
  for (char c : text) {
    BiosWriteCell(lib, cursor.page(), static_cast<uint8_t>(c), attr, 1);
    cursor.Advance();
  }
}

void TypeCharsViaBios(Library& lib, std::string_view text) {
  const uint8_t page = static_cast<uint8_t>(lib.screen.write_page);
  // No RunCursor is needed, since teletype output moves the cursor itself.
  for (char c : text) BiosTeletype(lib, page, static_cast<uint8_t>(c));
}

void WriteCellsViaBios(Library& lib, std::string_view cells) {
  if (cells.size() < 2) return;
  RunCursor cursor(lib);
  // The test on i + 1 leaves out an odd last byte: 5 bytes make 2 cells.
  for (size_t i = 0; i + 1 < cells.size(); i += 2) {
    BiosWriteCell(lib, cursor.page(), static_cast<uint8_t>(cells[i]), static_cast<uint8_t>(cells[i + 1]), 1);
    cursor.Advance();
  }
}

void RepeatCellViaBios(Library& lib, int32_t count, uint8_t character, uint8_t attr) {
  if (count <= 0) return;
  // The count is limited before it is narrowed to 16 bits; 70000 becomes 65535, where a bare cast
  // would give 4464.
  BiosWriteCell(lib, static_cast<uint8_t>(lib.screen.write_page), character, attr,
                static_cast<uint16_t>(std::min<int32_t>(count, 0xFFFF)));
}

void FillAttrsViaBios(Library& lib, int32_t count, uint8_t attr) {
  if (count <= 0) return;
  RunCursor cursor(lib);
  for (int32_t i = 0; i < count; ++i) {
    // The cell has its character in the low byte and its attribute in the high byte, so the cast
    // below keeps the character and drops the old attribute. Both calls act on the same cell
    // because the cursor advances only after the write.
    const uint16_t cell = BiosReadCell(lib, cursor.page());
    BiosWriteCell(lib, cursor.page(), static_cast<uint8_t>(cell), attr, 1);
    cursor.Advance();
  }
}

std::string ReadCellsViaBios(Library& lib, int32_t count, CellPart part) {
  std::string out;
  if (count <= 0) return out;
  RunCursor cursor(lib);
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t cell = BiosReadCell(lib, cursor.page());
    // The two tests are independent, so CellPart::Cells passes both and gives character then
    // attribute, the order WriteCellsViaBios takes. Three cells give 6 bytes as pairs, or 3 bytes
    // for one part.
    if (part != CellPart::Attributes) out.push_back(static_cast<char>(cell & 0xFF));
    if (part != CellPart::Characters) out.push_back(static_cast<char>(cell >> 8));
    cursor.Advance();
  }
  return out;
}

}  // namespace util
