// Cursor routines over the video BIOS. The cursor type is one for all pages; the position is
// the write page's.
#include "util/screen/cursor.h"

#include "util/lib/library.h"
#include "util/screen/video_calls.h"

namespace util {

namespace {

// Bit 5 of the start line hides the cursor.
constexpr uint8_t kCursorHidden = 0x20;
constexpr uint8_t kHiddenEndLine = 31;
// Keeps the five line-number bits and drops the hide bit, so a start line of 0x26 reads as 6.
constexpr uint8_t kLineMask = 31;

uint8_t WritePage(const Library& lib) { return static_cast<uint8_t>(lib.screen.write_page); }

void ShowKeptShape(Library& lib) {
  BiosSetCursorType(lib, static_cast<uint8_t>(lib.screen.cursor_shape >> 8),
                    static_cast<uint8_t>(lib.screen.cursor_shape));
}

}  // namespace

void CursorOn(Library& lib) {
  lib.screen.cursor_on = true;
  ShowKeptShape(lib);
}

// The kept shape is not touched, so CursorOn can bring it back.
void CursorOff(Library& lib) {
  lib.screen.cursor_on = false;
  BiosSetCursorType(lib, kCursorHidden, kHiddenEndLine);
}

void SetCursorShape(Library& lib, int16_t start_line, int16_t end_line) {
  // The masks hold each line to its own byte, so a negative end line cannot spill into the start
  // line.
  lib.screen.cursor_shape = static_cast<uint16_t>(((start_line & 0xFF) << 8) | (end_line & 0xFF));
  if (lib.screen.cursor_on) ShowKeptShape(lib);
}

int16_t GetCursorShape(Library& lib, int16_t& start_line, int16_t& end_line) {
  const BiosCursor c = BiosGetCursor(lib, WritePage(lib));
  start_line = c.start_line & kLineMask;
  end_line = c.end_line & kLineMask;
  // Visibility comes from the BIOS and not from cursor_on, so it also reflects a cursor type set
  // without these routines.
  return (c.start_line & kCursorHidden) ? 0 : -1;
}

int16_t CursorVisible(Library& lib) {
  return (BiosGetCursor(lib, WritePage(lib)).start_line & kCursorHidden) ? 0 : -1;
}

void SetCursorPos(Library& lib, int16_t row, int16_t column) {
  // Callers count from 1 and the BIOS from 0; GetCursorPos adds the 1 again.
  BiosSetCursor(lib, WritePage(lib), static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
}

void GetCursorPos(Library& lib, int16_t& row, int16_t& column) {
  const BiosCursor c = BiosGetCursor(lib, WritePage(lib));
  row = static_cast<int16_t>(c.row + 1);
  column = static_cast<int16_t>(c.column + 1);
}

}  // namespace util
