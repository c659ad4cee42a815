// Page rendering. A colour set on one marked-up line carries over to the next marked-up line of
// the same rendering; every rendering starts in grey on black.
#include "help/page_render.h"

#include <string>

#include "help/help_state.h"
#include "help/screen_cells.h"
#include "util/screen/screen_output.h"
#include "util/screen/text_attr.h"

namespace help {

namespace {

// Draws the part of the page that starts at TopLine, then the legend row, then recolours the link
// marks. Lines without a colour mark are printed directly in grey; the others are turned into
// character and attribute pairs and written as a whole row. The link pass works on what is on
// screen, so it has to run last.
constexpr int16_t kLinkAttr = 0x0A;
constexpr char kBlank = ' ';

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A marked-up line as 80 cells: blanks always grey on black; attribute 0 leaves the cell's
// attribute as it stands on screen.
std::string MarkedUpRow(HelpState& state, int16_t row, const std::string& line, int16_t& current) {
  // Read before the row is overwritten, since cells with attribute 0 take theirs from here.
  const std::string on_screen = RowCells(state, row);
  std::string cells;
  cells.reserve(2 * kScreenColumns);
  int column = 0;
  for (size_t i = 0; i < line.size() && column < kScreenColumns; ++i) {
    if (line[i] == kColourMark) {
      const char b = i + 1 < line.size() ? line[i + 1] : 0;
      const char f = i + 2 < line.size() ? line[i + 2] : 0;
      current = MarkupAttr(b, f);
      // The mark and its two digits fill no cell; the loop's own step passes the third character.
      i += 2;
      continue;
    }
    int16_t attr = line[i] == kBlank ? kPlainAttr : current;
    if (attr == 0) attr = static_cast<uint8_t>(on_screen[static_cast<size_t>(2 * column + 1)]);
    cells += line[i];
    cells += static_cast<char>(attr);
    ++column;
  }
  for (; column < kScreenColumns; ++column) {
    cells += kBlank;
    cells += static_cast<char>(kPlainAttr);
  }
  return cells;
}

}  // namespace

int16_t MarkupAttr(char background, char foreground) {
  const int b = HexValue(background);
  const int f = HexValue(foreground);
  const bool blink = b >= 8;
  const int16_t back = static_cast<int16_t>(b < 0 ? 0 : b % 8);
  const int16_t fore = static_cast<int16_t>(f < 0 ? 7 : f);
  // "9F" gives background 1 with blink, and the foreground goes in as 15 + 16 = 31.
  return util::PackColour(static_cast<int16_t>(fore + (blink ? 16 : 0)), back);
}

void RenderPage(HelpState& state) {
  int16_t current = kPlainAttr;
  for (int16_t row = 1; row <= kPageRows; ++row) {
    // Page lines and rows both count from 1, hence the 2: TopLine 1 and row 1 give index 0. A
    // negative sum becomes a huge index and so, like one past the end, draws a blank row.
    const size_t index = static_cast<size_t>(state.TopLine + row - 2);
    const std::string line = index < state.PageLines.size() ? state.PageLines[index] : std::string();
    if (line.find(kColourMark) == std::string::npos) {
      std::string shown = line.substr(0, kScreenColumns);
      shown.resize(kScreenColumns, kBlank);
      util::PrintAt(state.lib, shown, row, 1, kPlainAttr);
    } else {
      WriteRowCells(state, row, MarkedUpRow(state, row, line, current));
    }
  }
  WriteRowCells(state, kLegendRow, state.BottomRow);
  ColourLinks(state);
}

void ColourLinks(HelpState& state) {
  HelpDisplay& d = state.display;
  // HighlightRegion takes its colours from the shared display record, so the pair found there is
  // kept and put back.
  const int16_t saved_paint = d.PaintAttr(), saved_match = d.MatchAttr();
  for (int16_t row = 1; row <= kLegendRow; ++row) {
    const std::string chars = RowChars(state, row);
    if (chars.find(kLinkStart) == std::string::npos) continue;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i] != kLinkStart && chars[i] != kLinkEnd) continue;
      d.record.Row1 = d.record.Row2 = row;
      d.record.Col1 = d.record.Col2 = static_cast<int16_t>(i + 1);
      // Only marks still in plain grey change; one that the markup has coloured keeps its colour.
      d.MatchAttr() = kPlainAttr;
      d.PaintAttr() = kLinkAttr;
      HighlightRegion(state.lib, d);
    }
  }
  d.PaintAttr() = saved_paint;
  d.MatchAttr() = saved_match;
}

}  // namespace help
