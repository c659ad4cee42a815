// Cell-run primitives through the video BIOS. They start at the cursor of the write page and
// move it one column after each cell, wrapping to column 0 of the next row at the BIOS column
// count. A count of 0 (or less) does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/screen/cell_part.h"

namespace util {

class Library;

// Per character: write character and attribute, move the cursor on.
void WriteCharsViaBios(Library& lib, std::string_view text, uint8_t attr);
// Teletype output of the characters, so CR, LF, backspace and bell act.
void TypeCharsViaBios(Library& lib, std::string_view text);
// Character and attribute pairs (an odd last byte is not a cell).
void WriteCellsViaBios(Library& lib, std::string_view cells);
// count copies of one cell in one write with a repeat count; the cursor stays.
void RepeatCellViaBios(Library& lib, int32_t count, uint8_t character, uint8_t attr);
// Each character read and written back with the attribute.
void FillAttrsViaBios(Library& lib, int32_t count, uint8_t attr);
// count cells read: the pairs, or only their characters or attributes.
std::string ReadCellsViaBios(Library& lib, int32_t count, CellPart part);

}  // namespace util
