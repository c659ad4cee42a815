// The work area's address and the string space that follows it in the data segment.
#include "util/lib/work_area.h"

#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

int16_t WorkAreaSize(const Library&) { return static_cast<int16_t>(kWorkAreaSize); }
uint16_t WorkAreaSegment(const Library& lib) { return lib.work_area().segment; }
uint16_t WorkAreaOffset(const Library& lib) { return lib.work_area().offset; }
platform::FarPtr WorkAreaAddress(const Library& lib) { return lib.work_area(); }

int16_t StringAddress(Library& lib, std::string_view text, uint16_t& segment, uint16_t& offset) {
  // The string space starts at the first byte after the work area, and each call writes from
  // there, so a new text overwrites the one before it.
  const platform::FarPtr at{lib.work_area().segment, static_cast<uint16_t>(lib.work_area().offset + kWorkAreaSize)};
  // Bytes left up to the end of the 64 KB segment: an offset of 0xFF00 leaves 256, so of 300
  // characters 256 are placed while 300 is still returned.
  const size_t space = 0x10000u - at.offset;
  const size_t placed = text.size() < space ? text.size() : space;
  for (size_t i = 0; i < placed; ++i)
    lib.machine().memory().Write8(at.Linear() + static_cast<uint32_t>(i), static_cast<uint8_t>(text[i]));
  segment = at.segment;
  offset = at.offset;
  return static_cast<int16_t>(text.size());
}

}  // namespace util
