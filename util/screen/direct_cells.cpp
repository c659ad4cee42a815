// Direct cell runs. Each cell is bounded on its own, so a run that starts before video memory
// or runs past its end writes exactly the cells that lie inside it.
#include "util/screen/direct_cells.h"

#include "util/lib/library.h"

namespace util {

// Character and attribute are written in one OnRetrace step, so with the snow guard on a cell is
// not split over two retraces.
void WriteCharsAttrOnRetrace(Library& lib, VideoPlace at, std::string_view text, uint8_t attr) {
  VideoMemory vm(lib, at.segment);
  for (size_t i = 0; i < text.size(); ++i) {
    // Cells are two bytes apart: from offset 160, the cell at i = 3 has its character at 166 and
    // its attribute at 167. The 64-bit sum does not wrap at 64 KB, so a place outside video memory
    // stays recognisable as such.
    const int64_t o = at.offset + 2 * static_cast<int64_t>(i);
    OnRetrace(lib, at.snow_guard, [&] {
      vm.Write(o, static_cast<uint8_t>(text[i]));
      vm.Write(o + 1, attr);
    });
  }
}

void WriteCharsOnRetrace(Library& lib, VideoPlace at, std::string_view text) {
  VideoMemory vm(lib, at.segment);
  for (size_t i = 0; i < text.size(); ++i) {
    const int64_t o = at.offset + 2 * static_cast<int64_t>(i);
    // Only the even byte of the cell is written; the attribute at o + 1 stays.
    OnRetrace(lib, at.snow_guard, [&] { vm.Write(o, static_cast<uint8_t>(text[i])); });
  }
}

void WriteCellsOnRetrace(Library& lib, VideoPlace at, std::string_view cells) {
  VideoMemory vm(lib, at.segment);
  for (size_t i = 0; i + 1 < cells.size(); i += 2) {
    // Here i already counts bytes and goes up by 2, so it is not doubled as in the other runs.
    const int64_t o = at.offset + static_cast<int64_t>(i);
    OnRetrace(lib, at.snow_guard, [&] {
      vm.Write(o, static_cast<uint8_t>(cells[i]));
      vm.Write(o + 1, static_cast<uint8_t>(cells[i + 1]));
    });
  }
}

void FillCellsOnRetrace(Library& lib, VideoPlace at, int32_t count, uint16_t cell) {
  VideoMemory vm(lib, at.segment);
  for (int32_t i = 0; i < count; ++i) {
    const int64_t o = at.offset + 2 * int64_t{i};
    OnRetrace(lib, at.snow_guard, [&] {
      // The character goes first in memory: cell 0x1F41 is stored as 0x41, then 0x1F.
      vm.Write(o, static_cast<uint8_t>(cell));
      vm.Write(o + 1, static_cast<uint8_t>(cell >> 8));
    });
  }
}

void FillAttrsOnRetrace(Library& lib, VideoPlace at, int32_t count, uint8_t attr) {
  VideoMemory vm(lib, at.segment);
  for (int32_t i = 0; i < count; ++i) {
    // The added 1 selects the attribute byte, leaving the characters alone.
    const int64_t o = at.offset + 2 * int64_t{i} + 1;
    OnRetrace(lib, at.snow_guard, [&] { vm.Write(o, attr); });
  }
}

// Whatever Read gives, each cell adds its one or two bytes, so the result's length depends only on
// count and part. A count of 0 or less runs no step and gives an empty string.
std::string CopyCellsOnRetrace(Library& lib, VideoPlace at, int32_t count, CellPart part) {
  VideoMemory vm(lib, at.segment);
  std::string out;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t o = at.offset + 2 * int64_t{i};
    OnRetrace(lib, at.snow_guard, [&] {
      if (part != CellPart::Attributes) out.push_back(static_cast<char>(vm.Read(o)));
      if (part != CellPart::Characters) out.push_back(static_cast<char>(vm.Read(o + 1)));
    });
  }
  return out;
}

std::string ReadCharsOnRetrace(Library& lib, VideoPlace at, int32_t count) {
  return CopyCellsOnRetrace(lib, at, count, CellPart::Characters);
}

}  // namespace util
