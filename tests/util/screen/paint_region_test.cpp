// PaintRegion: bad rectangles draw nothing, good ones fill exactly their cells in both modes,
// the direct path works in the record's segment and columns; SetScreenVars.
#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "tests/util/screen/screen_fixture.h"
#include "util/lib/display_record.h"
#include "util/screen/cursor.h"
#include "util/screen/paint_region.h"
#include "util/screen/screen_output.h"

namespace screen_test {
namespace {

// Each test hands PaintRegion a rectangle in a DisplayRecord and then reads emulated video memory
// back through the fixture. Record describes an 80 x 25 screen at B800h filled with character DBh
// in attribute 1Eh, and PaintedCells counts the cells on page 0 that carry both. Output is direct
// until BiosOutputOn is called, and Build returns to direct output by making a new library.
class PaintRegion : public ScreenFixture {
 protected:
  util::DisplayRecord Record(int16_t r1, int16_t c1, int16_t r2, int16_t c2) const {
    util::DisplayRecord d;
    d.VideoSegment = 0xB800;
    d.ScreenColumns = 80;
    d.ScreenRows = 25;
    d.Row1 = r1;
    d.Col1 = c1;
    d.Row2 = r2;
    d.Col2 = c2;
    d.FillChar = 0xDB;
    d.FillAttr = 0x1E;
    return d;
  }
  int PaintedCells() {
    int n = 0;
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) n += (Char(r, c) == 0xDB && Attr(r, c) == 0x1E) ? 1 : 0;
    return n;
  }
};

TEST_F(PaintRegion, RectanglesInBothModes) {
  // Both corners belong to the rectangle: rows 2 to 4 and columns 3 to 12 give 3 * 10 = 30 cells.
  // Refused rectangles return -1 and leave the count at 0.
  struct Case {
    const char* name;
    int16_t r1, c1, r2, c2;
    int16_t expected_result;
    int expected_cells;
  } cases[] = {
      {"one cell", 5, 5, 5, 5, 0, 1},
      {"a block", 2, 3, 4, 12, 0, 30},
      {"the whole screen", 1, 1, 25, 80, 0, 2000},
      {"Row2 below Row1", 5, 1, 4, 10, -1, 0},
      {"Col2 below Col1", 1, 10, 2, 9, -1, 0},
      {"Row1 of 0", 0, 1, 2, 2, -1, 0},
      {"Col1 of 0", 1, 0, 2, 2, -1, 0},
      {"negative Row2", 1, 1, -1, 2, -1, 0},
      {"negative Col2", 1, 1, 2, -3, -1, 0},
  };
  for (bool bios : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (bios ? " (BIOS)" : " (direct)"));
      Build(platform::Adapter::VgaColour);
      FillScreen(' ', 0x07);
      if (bios) util::BiosOutputOn(lib());
      EXPECT_EQ(util::PaintRegion(lib(), Record(c.r1, c.c1, c.r2, c.c2)), c.expected_result);
      EXPECT_EQ(PaintedCells(), c.expected_cells);
      if (c.expected_cells > 0) {
        // The count alone would accept a block of the right size in the wrong place, so two
        // opposite corners are checked too.
        EXPECT_EQ(Char(c.r1, c.c1), 0xDB);
        EXPECT_EQ(Char(c.r2, c.c2), 0xDB);
      }
    }
  }
}

TEST_F(PaintRegion, DirectUsesTheRecordsSegmentAndColumns) {
  // The record says 40 columns: row 2 starts at cell 40 of the 80-column screen.
  FillScreen(' ', 0x07);
  util::DisplayRecord d = Record(2, 1, 2, 3);
  d.ScreenColumns = 40;
  ASSERT_EQ(util::PaintRegion(lib(), d), 0);
  EXPECT_EQ(Chars(1, 41, 4), "\xDB\xDB\xDB ");
}

TEST_F(PaintRegion, DirectIsBoundedByVideoMemory) {
  // C0000h is the first byte past the 32 KB window. Row 204 fits whole, row 205 starts at byte 204
  // * 160 = 32640 and has room for 64 cells, and row 206 lies wholly outside. The call still
  // returns 0.
  machine().memory().Write8(0xC0000, 0x77);
  // Rows far below the screen: what lies past the window is not written.
  ASSERT_EQ(util::PaintRegion(lib(), Record(204, 1, 206, 80)), 0);
  EXPECT_EQ(machine().memory().Read8(0xC0000), 0x77);
  EXPECT_EQ(machine().memory().Read8(0xBFFFE), 0xDB);
}

TEST_F(PaintRegion, BiosShowsTheWritePageAndKeepsTheCursor) {
  FillScreen(' ', 0x07, 4096);
  util::BiosOutputOn(lib());
  util::SetWritePage(lib(), 1);
  // The cursor is parked outside the painted cells, so a position left behind by the painting
  // would show.
  util::SetCursorPos(lib(), 9, 9);
  ASSERT_EQ(util::PaintRegion(lib(), Record(1, 1, 1, 2)), 0);
  EXPECT_EQ(machine().memory().Read8(platform::bda::kActivePage), 1);
  EXPECT_EQ(Chars(1, 1, 3, 4096), "\xDB\xDB ");
  int16_t row = 0, col = 0;
  util::GetCursorPos(lib(), row, col);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(col, 9);
}

TEST_F(PaintRegion, SetScreenVarsTakesTheRecordsFacts) {
  util::DisplayRecord d;
  d.VideoSegment = 0xB000;
  d.SnowGuard = -1;
  d.ScreenColumns = 40;
  d.ScreenRows = 43;
  util::SetScreenVars(lib(), d);
  EXPECT_EQ(lib().screen.video_segment, 0xB000);
  EXPECT_EQ(lib().screen.snow_guard, -1);
  EXPECT_EQ(lib().screen.columns, 40);
  EXPECT_EQ(lib().screen.rows, 43);
}

}  // namespace
}  // namespace screen_test
