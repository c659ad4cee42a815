// The display adapter, the video mode with its rows and columns, the video segment and whether
// writes to video memory must wait for the retrace.
#pragma once

#include <cstdint>

namespace util {

class Library;
struct DisplayRecord;

// Fills AdapterFlags, ScreenRows, ScreenColumns, VideoMode, EgaMemoryKb (only when an EGA or
// VGA answers), VideoSegment and SnowGuard.
void ProbeVideo(Library& lib, DisplayRecord& record);

// true when the word holds 55AAh after being written with it; its old value is put back.
bool TestVideoRam(Library& lib, uint16_t segment, uint16_t offset);

}  // namespace util
