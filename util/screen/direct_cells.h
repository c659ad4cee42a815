// Cell-run primitives on video memory: each moves a run of characters, attributes or cells at a
// place in video memory, one element per retrace when the place asks for the snow guard, else
// in one run. A count of 0 (or less) does nothing; nothing is written or read outside the
// adapter's memory, while a run goes on into the next rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/screen/cell_part.h"
#include "util/screen/video_memory.h"

namespace util {

class Library;

// The characters of text, each with the attribute.
void WriteCharsAttrOnRetrace(Library& lib, VideoPlace at, std::string_view text, uint8_t attr);
// The characters of text; the attributes on screen stay.
void WriteCharsOnRetrace(Library& lib, VideoPlace at, std::string_view text);
// Cells from memory: character and attribute pairs (an odd last byte is not a cell).
void WriteCellsOnRetrace(Library& lib, VideoPlace at, std::string_view cells);
// count copies of one cell (character in the low byte, attribute in the high byte).
void FillCellsOnRetrace(Library& lib, VideoPlace at, int32_t count, uint16_t cell);
// One attribute over count existing cells.
void FillAttrsOnRetrace(Library& lib, VideoPlace at, int32_t count, uint8_t attr);
// count cells read from video memory: the pairs, or only their characters or attributes.
std::string CopyCellsOnRetrace(Library& lib, VideoPlace at, int32_t count,
                               CellPart part = CellPart::Cells);
// The characters of count cells.
std::string ReadCharsOnRetrace(Library& lib, VideoPlace at, int32_t count);

}  // namespace util
