// Cell reads and writes of the viewer over video memory or the video BIOS.
#include "help/screen_cells.h"

#include <algorithm>

#include "help/help_state.h"
#include "help/input_events.h"
#include "util/lib/library.h"
#include "util/screen/bios_cells.h"
#include "util/screen/cursor.h"
#include "util/screen/direct_cells.h"
#include "util/screen/screen_output.h"
#include "util/screen/video_calls.h"
#include "util/screen/video_memory.h"

namespace help {

namespace {

// Reads, writes and recolours screen cells for the viewer, through the video BIOS when the
// library's bios_output is set and in video memory otherwise. Regions are described by the shared
// display record: callers set its corner, count, part or colours, then call the routine. The row
// helpers fill in that record for one row, and saving or restoring the screen is built on them,
// row by row.
constexpr int32_t kMaxRegionBytes = 8192;

util::VideoPlace PlaceOf(util::Library& lib, const HelpDisplay& display, int32_t row, int32_t column) {
  const util::DisplayRecord& r = display.record;
  return {r.VideoSegment, util::CellOffset(row, column, r.ScreenColumns, lib.screen.page_offset), r.SnowGuard != 0};
}

uint8_t Page(const util::Library& lib) { return static_cast<uint8_t>(lib.screen.write_page); }

// Runs body with the BIOS cursor of the write page at the cell, and puts the cursor back.
template <typename Body>
auto AtBiosCursor(util::Library& lib, int32_t row, int32_t column, Body body) {
  const util::BiosCursor saved = util::BiosGetCursor(lib, Page(lib));
  // The BIOS counts rows and columns from 0, so cell (25, 80) is sent as (24, 79).
  util::BiosSetCursor(lib, Page(lib), static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
  // The result is held while the cursor goes back, so body has to return a value even when nobody
  // uses it.
  auto result = body();
  util::BiosSetCursor(lib, Page(lib), saved.row, saved.column);
  return result;
}

uint16_t ReadCell(util::Library& lib, const HelpDisplay& display, int16_t row, int16_t column) {
  std::string cell;
  if (lib.screen.bios_output) {
    cell = AtBiosCursor(lib, row, column, [&] { return util::ReadCellsViaBios(lib, 1, util::CellPart::Cells); });
  } else {
    cell = util::CopyCellsOnRetrace(lib, PlaceOf(lib, display, row, column), 1);
  }
  // A read that brings back less than one pair counts as character 0 with attribute 0.
  if (cell.size() < 2) return 0;
  // Character in the low byte, attribute in the high one: an A in grey on black is 0x0741.
  return static_cast<uint16_t>(static_cast<uint8_t>(cell[0]) | static_cast<uint8_t>(cell[1]) << 8);
}

}  // namespace

int16_t ReadScreenChar(util::Library& lib, const HelpDisplay& display, int16_t row, int16_t column) {
  return static_cast<int16_t>(ReadCell(lib, display, row, column) & 0xFF);
}

int16_t ReadScreenAttr(util::Library& lib, const HelpDisplay& display, int16_t row, int16_t column) {
  return static_cast<int16_t>(ReadCell(lib, display, row, column) >> 8);
}

std::string SaveRegion(util::Library& lib, HelpDisplay& display) {
  const int32_t part = display.RegionPart();
  const auto cell_part = static_cast<util::CellPart>(part);
  const int32_t bytes_per_cell = part == 0 ? 2 : 1;
  // The limit is in bytes, so it allows 4096 cells as pairs but 8192 of a single part. A negative
  // count becomes 0 and gives an empty string.
  const int32_t cells = std::clamp<int32_t>(display.CellCount, 0, kMaxRegionBytes / bytes_per_cell);
  if (cells == 0) return {};
  const int16_t row = display.record.Row1, column = display.record.Col1;
  if (lib.screen.bios_output)
    return AtBiosCursor(lib, row, column, [&] { return util::ReadCellsViaBios(lib, cells, cell_part); });
  return util::CopyCellsOnRetrace(lib, PlaceOf(lib, display, row, column), cells, cell_part);
}

void RestoreRegion(util::Library& lib, std::string_view text, HelpDisplay& display) {
  if (text.size() < 2) return;
  const int16_t row = display.record.Row1, column = display.record.Col1;
  if (lib.screen.bios_output) {
    // The BIOS cursor is not put back on this path, so callers place it after their writes, as
    // RestoreScreen and PresentPage do.
    util::BiosSetCursor(lib, Page(lib), static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
    util::WriteCellsViaBios(lib, text);
    return;
  }
  util::WriteCellsOnRetrace(lib, PlaceOf(lib, display, row, column), text);
}

void HighlightRegion(util::Library& lib, HelpDisplay& display) {
  const util::DisplayRecord& r = display.record;
  // A rectangle with its corners the wrong way round paints nothing; equal corners are one cell.
  if (r.Row2 < r.Row1 || r.Col2 < r.Col1) return;
  const uint8_t match = static_cast<uint8_t>(display.MatchAttr());
  const uint8_t paint = static_cast<uint8_t>(display.PaintAttr());
  if (lib.screen.bios_output) {
    // The body moves the cursor from cell to cell itself; the wrapper is here to put it back at
    // the end.
    AtBiosCursor(lib, r.Row1, r.Col1, [&] {
      for (int32_t row = r.Row1; row <= r.Row2; ++row) {
        for (int32_t column = r.Col1; column <= r.Col2; ++column) {
          util::BiosSetCursor(lib, Page(lib), static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
          const uint16_t cell = util::BiosReadCell(lib, Page(lib));
          // The cell is written with the character just read, so only its attribute changes.
          if ((cell >> 8) == match) util::BiosWriteCell(lib, Page(lib), static_cast<uint8_t>(cell), paint, 1);
        }
      }
      return 0;
    });
    return;
  }
  util::VideoMemory memory(lib, r.VideoSegment);
  for (int32_t row = r.Row1; row <= r.Row2; ++row) {
    for (int32_t column = r.Col1; column <= r.Col2; ++column) {
      // The attribute is the byte after the character.
      const int64_t attr_at = PlaceOf(lib, display, row, column).offset + 1;
      // Holds is asked first, so a cell outside the video memory is passed over without being
      // read.
      if (!memory.Holds(attr_at) || memory.Read(attr_at) != match) continue;
      util::OnRetrace(lib, r.SnowGuard != 0, [&] { memory.Write(attr_at, paint); });
    }
  }
}

void HighlightRegionList(util::Library& lib, HelpDisplay& display, std::span<const int16_t> pairs) {
  const int16_t saved_paint = display.PaintAttr();
  const int16_t saved_match = display.MatchAttr();
  // Stops at a negative value or at a last value without a partner. The pairs work in turn on the
  // screen as it then stands: with (7, 10) and then (10, 12), a cell of attribute 7 ends up as 12.
  for (size_t i = 0; i + 1 < pairs.size() && pairs[i] >= 0 && pairs[i + 1] >= 0; i += 2) {
    display.MatchAttr() = pairs[i];
    display.PaintAttr() = pairs[i + 1];
    HighlightRegion(lib, display);
  }
  display.PaintAttr() = saved_paint;
  display.MatchAttr() = saved_match;
}

namespace {

std::string RowPart(HelpState& state, int16_t row, int16_t part) {
  HelpDisplay& d = state.display;
  // Row1, Col1 and CellCount stay changed after the call and only RegionPart is put back, so a
  // caller that needs its own rectangle sets it after reading a row.
  d.record.Row1 = row;
  d.record.Col1 = 1;
  d.CellCount = kScreenColumns;
  const int16_t saved = d.RegionPart();
  d.RegionPart() = part;
  std::string cells = SaveRegion(state.lib, d);
  d.RegionPart() = saved;
  return cells;
}

}  // namespace

// One byte a cell here, 80 in all; RowCells gives two, 160 in all, in the form that WriteRowCells
// takes.
std::string RowChars(HelpState& state, int16_t row) { return RowPart(state, row, 1); }
std::string RowCells(HelpState& state, int16_t row) { return RowPart(state, row, 0); }

void WriteRowCells(HelpState& state, int16_t row, std::string_view cells) {
  state.display.record.Row1 = row;
  state.display.record.Col1 = 1;
  RestoreRegion(state.lib, cells, state.display);
}

void SaveScreen(HelpState& state) {
  // Hidden first, so that a pointer drawn into the cells is not saved with them. The state has
  // room for one screen, and a second save replaces the first.
  MouseHide(state);
  util::GetCursorPos(state.lib, state.CursorRow, state.CursorCol);
  for (int16_t row = 1; row <= 25; ++row) state.SavedRows[static_cast<size_t>(row - 1)] = RowCells(state, row);
}

void RestoreScreen(HelpState& state) {
  util::ClearScreen(state.lib, kPlainAttr);
  for (int16_t row = 1; row <= 25; ++row) WriteRowCells(state, row, state.SavedRows[static_cast<size_t>(row - 1)]);
  // Comes after the rows, whose writing can move the cursor; the pointer is shown last, over the
  // finished screen.
  util::SetCursorPos(state.lib, state.CursorRow, state.CursorCol);
  MouseShow(state);
}

}  // namespace help
