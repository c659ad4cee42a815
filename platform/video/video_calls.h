// Typed interrupt 10h calls of the video BIOS. Each goes through the interrupt table, so that a
// hook sees it, or, with via set, straight to the handler a hook keeps and chains to.
#pragma once

#include <cstdint>

#include "platform/machine/far_pointer.h"

namespace platform {

class Machine;

namespace video {

// Where a call goes: vector 10h of the table, or (via not null) the handler at via.
struct Entry {
  Machine& machine;
  FarPtr via{};
};

void SetCursorType(Entry e, uint8_t start_line, uint8_t end_line);         // 01h
void SetCursorPosition(Entry e, uint8_t page, uint8_t row, uint8_t column);  // 02h
struct Cursor {
  uint8_t row = 0, column = 0, start_line = 0, end_line = 0;
};
Cursor GetCursor(Entry e, uint8_t page);                                     // 03h
void SelectPage(Entry e, uint8_t page);                                      // 05h
// 06h: the window scrolled up by lines (0 blanks it), new lines in attribute.
void ScrollUp(Entry e, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
// 08h: character (low byte) and attribute (high byte) at the page's cursor.
uint16_t ReadCell(Entry e, uint8_t page);
void WriteCell(Entry e, uint8_t page, uint8_t character, uint8_t attribute, uint16_t count);  // 09h
void Teletype(Entry e, uint8_t page, uint8_t character);                                     // 0Eh
struct VideoState {
  uint8_t mode = 0, columns = 0, page = 0;
};
VideoState GetVideoState(Entry e);  // 0Fh
// 1130h with BH = 0: the last row (DL); a BIOS without the function leaves DL as it was (0).
uint8_t FontLastRow(Entry e);
// 12h, BL = 10h: BL comes back 10h when there is no EGA; BH is 1 for a monochrome one, BL the
// memory in 64 KB steps less one.
struct EgaInformation {
  uint8_t mono = 0, memory = 0x10;
  bool present() const { return memory != 0x10; }
};
EgaInformation GetEgaInformation(Entry e);
// 1A00h: AL = 1Ah when the BIOS has the function; BL the active display code.
struct DisplayCombination {
  bool supported = false;
  uint8_t active = 0;
};
DisplayCombination GetDisplayCombination(Entry e);

}  // namespace video
}  // namespace platform
