// Where the direct writers may write: the adapter's video memory that answers at a segment,
// offsets of screen cells, and the wait for the horizontal retrace that keeps a CGA from snow.
#pragma once

#include <cstdint>

namespace util {

class Library;

// A place in video memory for the direct primitives: a segment, a byte offset from it, and
// whether each element waits for a retrace.
struct VideoPlace {
  uint16_t segment = 0;
  int64_t offset = 0;
  bool snow_guard = false;
};

// The byte offset of the 1-based (row, column) on a screen of the given columns, from the
// page offset. Not clipped: text runs on into the next rows.
int64_t CellOffset(int32_t row, int32_t column, int32_t columns, uint16_t page_offset);

// The video memory that answers from segment:0000 on, within the 64 KB graphics window at
// A000h or the 32 KB text windows at B000h and B800h; 0 for a segment outside them. Every
// direct write and read is bounded by it.
class VideoMemory {
 public:
  VideoMemory(Library& lib, uint16_t segment);

  bool Holds(int64_t offset) const { return offset >= 0 && offset < size_bytes_; }
  int64_t size_bytes() const { return size_bytes_; }
  uint8_t Read(int64_t offset) const;
  void Write(int64_t offset, uint8_t value);

 private:
  Library& lib_;
  uint32_t base_;
  int64_t size_bytes_ = 0;
};

// The CRT status port (the BIOS's CRT controller base + 6), whose bit 0 is set during a
// horizontal retrace.
uint16_t CrtStatusPort(Library& lib);

// The snow guard around one element: wait for the start of a horizontal retrace and disable
// interrupts; afterwards enable them again. A CGA shows snow when its memory is touched while
// it draws.
void WaitForRetrace(Library& lib);
void EndRetraceWrite(Library& lib);

// Runs move for one element, inside the snow guard when it is set.
template <typename Move>
void OnRetrace(Library& lib, bool snow_guard, Move move) {
  if (!snow_guard) {
    move();
    return;
  }
  WaitForRetrace(lib);
  move();
  EndRetraceWrite(lib);
}

}  // namespace util
