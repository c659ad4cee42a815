// The video BIOS functions that the screen routines call, over the platform's typed calls.
#pragma once

#include <cstdint>

namespace util {

class Library;

struct BiosCursor {
  uint8_t row = 0;
  uint8_t column = 0;
  uint8_t start_line = 0;  // the cursor type; bit 5 hides the cursor
  uint8_t end_line = 0;
};

void BiosSetCursorType(Library& lib, uint8_t start_line, uint8_t end_line);
void BiosSetCursor(Library& lib, uint8_t page, uint8_t row, uint8_t column);
BiosCursor BiosGetCursor(Library& lib, uint8_t page);
void BiosSelectPage(Library& lib, uint8_t page);
// Scrolls the window up by lines (0 blanks it) with the attribute for the new lines.
void BiosScrollUp(Library& lib, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left,
                  uint8_t bottom, uint8_t right);
// The character (low byte) and attribute (high byte) at the page's cursor.
uint16_t BiosReadCell(Library& lib, uint8_t page);
void BiosWriteCell(Library& lib, uint8_t page, uint8_t character, uint8_t attr, uint16_t count);
void BiosTeletype(Library& lib, uint8_t page, uint8_t character);

// The BIOS's own screen facts in its data area.
uint16_t BiosColumns(Library& lib);
uint8_t BiosDisplayedPage(Library& lib);
// The last row that the BIOS keeps (24 when it keeps 0, as BIOSes before the EGA do).
uint8_t BiosLastRow(Library& lib);

}  // namespace util
