// The viewer's own screen routines, beside the library's: one cell read back, a run of cells
// saved and written back as a string, the cells of a rectangle that have one attribute
// repainted, and the whole screen kept around a message or the utility form. Each goes straight
// to video memory or through the video BIOS, as the library's output switch says.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace help {

struct HelpDisplay;
struct HelpState;

}  // namespace help
namespace util {
class Library;
}

namespace help {

// The character code and the attribute of the 1-based cell.
int16_t ReadScreenChar(util::Library& lib, const HelpDisplay& display, int16_t row, int16_t column);
int16_t ReadScreenAttr(util::Library& lib, const HelpDisplay& display, int16_t row, int16_t column);

// CellCount cells from (Row1, Col1), the part that RegionPart names (0 pairs, 1 characters,
// 2 attributes); at most 8192 bytes. A run goes on into the next rows.
std::string SaveRegion(util::Library& lib, HelpDisplay& display);
// Character and attribute pairs to the cells from (Row1, Col1); an odd last byte is ignored.
void RestoreRegion(util::Library& lib, std::string_view text, HelpDisplay& display);
// Every cell of (Row1, Col1)-(Row2, Col2) whose attribute is MatchAttr gets PaintAttr.
void HighlightRegion(util::Library& lib, HelpDisplay& display);
// HighlightRegion for each (match, paint) pair until a negative value; the record's own pair is
// put back afterwards.
void HighlightRegionList(util::Library& lib, HelpDisplay& display, std::span<const int16_t> pairs);

// The 80 cells of a row: its characters, or its pairs.
std::string RowChars(HelpState& state, int16_t row);
std::string RowCells(HelpState& state, int16_t row);
void WriteRowCells(HelpState& state, int16_t row, std::string_view cells);

// Rows 1 to 25 and the cursor kept in the state, the mouse pointer hidden; and put back.
void SaveScreen(HelpState& state);
void RestoreScreen(HelpState& state);

}  // namespace help
