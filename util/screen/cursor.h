// The text cursor: on and off with a kept shape, its shape and visibility as the BIOS has them,
// and its position on the write page (1-based).
#pragma once

#include <cstdint>

namespace util {

class Library;

// Sets the cursor-on flag and shows the kept shape.
void CursorOn(Library& lib);
// Clears the flag and hides the cursor.
void CursorOff(Library& lib);
// Keeps the shape; shows it at once only while the cursor is on.
void SetCursorShape(Library& lib, int16_t start_line, int16_t end_line);
// The BIOS cursor type's start and end line (each AND 31); -1 when the cursor is visible.
int16_t GetCursorShape(Library& lib, int16_t& start_line, int16_t& end_line);
// -1 when the BIOS cursor type does not have its hide bit set, else 0.
int16_t CursorVisible(Library& lib);
void SetCursorPos(Library& lib, int16_t row, int16_t column);
void GetCursorPos(Library& lib, int16_t& row, int16_t& column);

}  // namespace util
