// The writers choose their path from the output switch: direct writes use the library's screen
// variables and the write page's offset; BIOS writes go through interrupt 10h at the cursor.
#include "util/screen/screen_output.h"

#include "util/lib/library.h"
#include "util/screen/bios_cells.h"
#include "util/screen/direct_cells.h"
#include "util/screen/video_calls.h"
#include "util/screen/video_memory.h"

namespace util {

namespace {

VideoPlace PlaceOf(const Library& lib, int64_t offset) {
  return {lib.screen.video_segment, offset, lib.screen.snow_guard != 0};
}

}  // namespace

void PrintAt(Library& lib, std::string_view text, int16_t row, int16_t column, int16_t attribute) {
  if (text.empty()) return;
  const uint8_t attr = static_cast<uint8_t>(attribute);
  const ScreenState& s = lib.screen;
  if (s.bios_output) {
    BiosSetCursor(lib, static_cast<uint8_t>(s.write_page), static_cast<uint8_t>(row - 1),
                  static_cast<uint8_t>(column - 1));
    if (attr != 0)
      WriteCharsViaBios(lib, text, attr);
    else
      TypeCharsViaBios(lib, text);
    return;
  }
  const VideoPlace at = PlaceOf(lib, CellOffset(row, column, s.columns, s.page_offset));
  if (attr != 0)
    WriteCharsAttrOnRetrace(lib, at, text, attr);
  else
    WriteCharsOnRetrace(lib, at, text);
}

void ClearScreen(Library& lib, int16_t attribute) {
  const uint8_t attr = static_cast<uint8_t>(attribute);
  const ScreenState& s = lib.screen;
  if (s.bios_output) {
    BiosScrollUp(lib, 0, attr, 0, 0, BiosLastRow(lib), static_cast<uint8_t>(BiosColumns(lib) - 1));
    BiosSetCursor(lib, BiosDisplayedPage(lib), 0, 0);
    return;
  }
  FillCellsOnRetrace(lib, PlaceOf(lib, s.page_offset), int32_t{s.rows} * s.columns,
                     static_cast<uint16_t>((attr << 8) | ' '));
  BiosSetCursor(lib, static_cast<uint8_t>(s.write_page), 0, 0);
}

void BiosOutputOn(Library& lib) { lib.screen.bios_output = true; }

void DirectOutput(Library& lib) { lib.screen.bios_output = false; }

void SetWritePage(Library& lib, int16_t page) {
  ScreenState& s = lib.screen;
  if (page == 0) {
    s.write_page = 0;
    s.page_offset = 0;
    return;
  }
  if (page < 1 || page > 7) return;
  // A page is the screen's bytes rounded down to whole 256-byte blocks after adding 255.
  // In 64 bits: the screen variables are whatever 16-bit values a record held.
  const int64_t page_size = (int64_t{s.columns} * 2 * s.rows + 255) & ~int64_t{0xFF};
  const int64_t offset = page * page_size;
  if (offset < 0 || offset > 0xFFFF) return;
  s.write_page = page;
  s.page_offset = static_cast<uint16_t>(offset);
}

void ShowVideoPage(Library& lib, int16_t page) { BiosSelectPage(lib, static_cast<uint8_t>(page)); }

}  // namespace util
