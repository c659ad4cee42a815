// The library's video BIOS calls: the platform's typed interrupt 10h calls through the table, so a
// program's hook sees every call.
#include "util/screen/video_calls.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/video/video_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Lets callers that hold only a Library reach the video BIOS: Bios builds the platform's entry
// from the library's machine for each call, and the wrappers pass their arguments on unchanged.
// The last three functions make no interrupt call; they read the BIOS data area, so they give what
// memory holds at that moment.
platform::video::Entry Bios(Library& lib) { return {lib.machine()}; }

}  // namespace

void BiosSetCursorType(Library& lib, uint8_t start_line, uint8_t end_line) {
  platform::video::SetCursorType(Bios(lib), start_line, end_line);
}

void BiosSetCursor(Library& lib, uint8_t page, uint8_t row, uint8_t column) {
  platform::video::SetCursorPosition(Bios(lib), page, row, column);
}

BiosCursor BiosGetCursor(Library& lib, uint8_t page) {
  // The result is filled by position, so this order must match the fields of BiosCursor.
  const platform::video::Cursor c = platform::video::GetCursor(Bios(lib), page);
  return {c.row, c.column, c.start_line, c.end_line};
}

void BiosSelectPage(Library& lib, uint8_t page) { platform::video::SelectPage(Bios(lib), page); }

void BiosScrollUp(Library& lib, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left,
                  uint8_t bottom, uint8_t right) {
  platform::video::ScrollUp(Bios(lib), lines, attr, top, left, bottom, right);
}

uint16_t BiosReadCell(Library& lib, uint8_t page) { return platform::video::ReadCell(Bios(lib), page); }

void BiosWriteCell(Library& lib, uint8_t page, uint8_t character, uint8_t attr, uint16_t count) {
  platform::video::WriteCell(Bios(lib), page, character, attr, count);
}

void BiosTeletype(Library& lib, uint8_t page, uint8_t character) {
  platform::video::Teletype(Bios(lib), page, character);
}

uint16_t BiosColumns(Library& lib) { return lib.machine().memory().Read16(platform::bda::kScreenColumns); }

uint8_t BiosDisplayedPage(Library& lib) { return lib.machine().memory().Read8(platform::bda::kActivePage); }

uint8_t BiosLastRow(Library& lib) {
  const uint8_t kept = lib.machine().memory().Read8(platform::bda::kRowsMinusOne);
  // The kept byte is already a 0-based row number, so it needs no adjustment: 49 means 50 rows.
  return kept == 0 ? 24 : kept;
}

}  // namespace util
