// The BIOS output path over the machine's video BIOS: PrintAt with and without an attribute,
// wrapping at the BIOS column count, the cursor left behind the text, ClearScreen, and the BIOS
// cell runs.
#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "tests/util/screen/screen_fixture.h"
#include "util/screen/bios_cells.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"

namespace screen_test {
namespace {

// Every test starts from a screen full of dots in 4Eh, so a cell that was wrongly written, or
// wrongly left alone, shows up in its character or its attribute.
class BiosOutput : public ScreenFixture {
 protected:
  void SetUp() override {
    FillScreen('.', 0x4E);
    util::BiosOutputOn(lib());
  }
  // The BIOS keeps one word per page, row in the high byte and column in the low byte, both
  // counted from 0. 0206h therefore becomes row 3, column 7.
  std::pair<int, int> Cursor(int page = 0) {
    const uint16_t w = machine().memory().Read16(platform::bda::kCursorPositions + 2u * page);
    return {(w >> 8) + 1, (w & 0xFF) + 1};
  }
};

TEST_F(BiosOutput, PrintAtWritesCharacterAndAttributeAndMovesTheCursor) {
  util::PrintAt(lib(), "Hi", 3, 5, 0x1F);
  EXPECT_EQ(Chars(3, 5, 3), "Hi.");
  EXPECT_EQ(Attr(3, 5), 0x1F);
  EXPECT_EQ(Attr(3, 6), 0x1F);
  EXPECT_EQ(Attr(3, 7), 0x4E);
  EXPECT_EQ(Cursor(), std::make_pair(3, 7));
}

TEST_F(BiosOutput, PrintAtWrapsAtTheColumnCount) {
  // Columns 79 and 80 take W and X, and Y and Z go to columns 1 and 2 of the next row, which
  // leaves the cursor at column 3.
  util::PrintAt(lib(), "WXYZ", 2, 79, 0x70);
  EXPECT_EQ(Chars(2, 79, 2), "WX");
  EXPECT_EQ(Chars(3, 1, 2), "YZ");
  EXPECT_EQ(Attr(3, 2), 0x70);
  EXPECT_EQ(Cursor(), std::make_pair(3, 3));
}

TEST_F(BiosOutput, AttributeZeroIsTeletypeSoControlCharactersAct) {
  // Carriage return and line feed move to row 4, column 1 instead of being drawn. Teletype output
  // in text mode writes no attribute, so 4Eh stays under the new characters.
  util::PrintAt(lib(), "ab\r\ncd", 3, 5, 0);
  EXPECT_EQ(Chars(3, 5, 2), "ab");
  EXPECT_EQ(Chars(4, 1, 3), "cd.");
  EXPECT_EQ(Attr(3, 5), 0x4E);
  EXPECT_EQ(Attr(4, 1), 0x4E);
  EXPECT_EQ(Cursor(), std::make_pair(4, 3));
}

TEST_F(BiosOutput, EmptyTextLeavesTheCursor) {
  util::SetCursorPos(lib(), 7, 8);
  // The position 1, 1 is not even set when there is nothing to print.
  util::PrintAt(lib(), "", 1, 1, 0x07);
  EXPECT_EQ(Cursor(), std::make_pair(7, 8));
  EXPECT_EQ(Char(1, 1), '.');
}

TEST_F(BiosOutput, WritesOnTheWritePage) {
  // Page 1 starts 4096 bytes into video memory. Filling it with blanks tells it apart from the
  // dots on page 0.
  FillScreen(' ', 0x07, 4096);
  util::SetWritePage(lib(), 1);
  util::PrintAt(lib(), "pg", 1, 1, 0x1F);
  EXPECT_EQ(Chars(1, 1, 2, 4096), "pg");
  EXPECT_EQ(Chars(1, 1, 2), "..");
  EXPECT_EQ(Cursor(1), std::make_pair(1, 3));
}

TEST_F(BiosOutput, ClearScreenBlanksAndHomesTheCursor) {
  util::SetCursorPos(lib(), 10, 10);
  util::ClearScreen(lib(), 0x17);
  for (int r : {1, 13, 25})
    for (int c : {1, 40, 80}) {
      EXPECT_EQ(Char(r, c), ' ');
      EXPECT_EQ(Attr(r, c), 0x17);
    }
  EXPECT_EQ(Cursor(), std::make_pair(1, 1));
}

TEST_F(BiosOutput, CellRuns) {
  util::SetCursorPos(lib(), 5, 1);
  // Characters and attributes alternate, two cells in four bytes. The literal is split because a b
  // right after \x11 would be read as another hex digit.
  util::WriteCellsViaBios(lib(), std::string("a\x11" "b\x22", 4));
  EXPECT_EQ(Chars(5, 1, 3), "ab.");
  EXPECT_EQ(Attr(5, 2), 0x22);
  EXPECT_EQ(Cursor(), std::make_pair(5, 3));

  util::SetCursorPos(lib(), 5, 1);
  // Only the attributes of three cells change. The third cell was never written, so its dot stays
  // but gets 70h.
  util::FillAttrsViaBios(lib(), 3, 0x70);
  EXPECT_EQ(Chars(5, 1, 3), "ab.");
  EXPECT_EQ(Attr(5, 3), 0x70);

  struct Case {
    const char* name;
    util::CellPart part;
    std::string expected;
  } cases[] = {
      {"cells", util::CellPart::Cells, std::string("a\x70" "b\x70", 4)},
      {"characters", util::CellPart::Characters, "ab"},
      {"attributes", util::CellPart::Attributes, "\x70\x70"},
  };
  // Each part is read from the same two cells, which the attribute fill left as a and b in 70h.
  // Reading moves the cursor behind them, so it has to be set again for every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    util::SetCursorPos(lib(), 5, 1);
    EXPECT_EQ(util::ReadCellsViaBios(lib(), 2, c.part), c.expected);
    EXPECT_EQ(Cursor(), std::make_pair(5, 3));
  }

  util::SetCursorPos(lib(), 6, 1);
  util::RepeatCellViaBios(lib(), 5, '#', 0x0C);
  EXPECT_EQ(Chars(6, 1, 6), "#####.");
  // Unlike the other cell runs, repeating a cell leaves the cursor where it was.
  EXPECT_EQ(Cursor(), std::make_pair(6, 1));
}

}  // namespace
}  // namespace screen_test
