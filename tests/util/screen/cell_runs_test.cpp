// The direct cell-run primitives: fills, attribute fills, cell writes and the three read parts,
// with counts of 0 and a bound at the end of video memory.
#include <gtest/gtest.h>

#include "tests/util/screen/screen_fixture.h"
#include "util/screen/direct_cells.h"

namespace screen_test {
namespace {

class DirectCells : public ScreenFixture {
 protected:
  util::VideoPlace At(int row, int column) const {
    return {lib_->screen.video_segment, ((row - 1) * 80 + column - 1) * 2, false};
  }
};

TEST_F(DirectCells, FillsAndWrites) {
  FillScreen('.', 0x07);
  util::FillCellsOnRetrace(lib(), At(1, 1), 3, 0x1E41);
  EXPECT_EQ(Chars(1, 1, 4), "AAA.");
  EXPECT_EQ(Attr(1, 3), 0x1E);
  util::FillAttrsOnRetrace(lib(), At(2, 1), 2, 0x70);
  EXPECT_EQ(Chars(2, 1, 2), "..");
  EXPECT_EQ(Attr(2, 2), 0x70);
  EXPECT_EQ(Attr(2, 3), 0x07);
  // An odd last byte is not a cell.
  util::WriteCellsOnRetrace(lib(), At(3, 1), std::string("x\x4Fy\x5Fz", 5));
  EXPECT_EQ(Chars(3, 1, 3), "xy.");
  EXPECT_EQ(Attr(3, 2), 0x5F);
}

TEST_F(DirectCells, CountZeroOrLessDoesNothing) {
  FillScreen('.', 0x07);
  util::FillCellsOnRetrace(lib(), At(1, 1), 0, 0x1E41);
  util::FillCellsOnRetrace(lib(), At(1, 1), -5, 0x1E41);
  util::FillAttrsOnRetrace(lib(), At(1, 1), 0, 0x70);
  EXPECT_EQ(Char(1, 1), '.');
  EXPECT_EQ(Attr(1, 1), 0x07);
  EXPECT_EQ(util::CopyCellsOnRetrace(lib(), At(1, 1), 0), "");
}

TEST_F(DirectCells, ReadsTakeThePartAsked) {
  FillScreen(' ', 0x07);
  util::WriteCellsOnRetrace(lib(), At(4, 79), std::string("a\x11" "b\x22" "c\x33", 6));
  struct Case {
    const char* name;
    util::CellPart part;
    std::string expected;
  } cases[] = {
      {"cells", util::CellPart::Cells, std::string("a\x11" "b\x22" "c\x33", 6)},
      {"characters", util::CellPart::Characters, "abc"},
      {"attributes", util::CellPart::Attributes, "\x11\x22\x33"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::CopyCellsOnRetrace(lib(), At(4, 79), 3, c.part), c.expected);
  }
  EXPECT_EQ(util::ReadCharsOnRetrace(lib(), At(4, 79), 3), "abc");
}

TEST_F(DirectCells, BoundedAtTheEndOfVideoMemory) {
  machine().memory().Write8(0xC0000, 0x99);
  const util::VideoPlace last{0xB800, 0x7FFE, false};
  util::FillCellsOnRetrace(lib(), last, 4, 0x0758);
  EXPECT_EQ(machine().memory().Read8(0xBFFFE), 'X');
  EXPECT_EQ(machine().memory().Read8(0xC0000), 0x99);
  // Reading past the end gives what an empty bus gives.
  EXPECT_EQ(util::ReadCharsOnRetrace(lib(), last, 2), std::string("X\xFF", 2));
}

}  // namespace
}  // namespace screen_test
