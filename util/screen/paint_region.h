// Region painting and the screen variables taken from a display record.
#pragma once

#include <cstdint>

namespace util {

class Library;
struct DisplayRecord;

// Fills the record's rectangle (Row1, Col1 to Row2, Col2, 1-based, inclusive; not clipped to
// the screen) with FillChar in FillAttr. -1 for a bad rectangle, with nothing drawn; else 0.
int16_t PaintRegion(Library& lib, const DisplayRecord& record);

// Screen variables := the record's VideoSegment, SnowGuard, ScreenColumns and ScreenRows.
void SetScreenVars(Library& lib, const DisplayRecord& record);

}  // namespace util
