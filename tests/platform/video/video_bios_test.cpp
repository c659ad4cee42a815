// Interrupt 10h on headless machines: scrolling, cell writes and reads, the teletype, pages,
// cursor and mode, each bounded by the adapter's memory.
#include "platform/video/video_bios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/bios_data_area.h"
#include "tests/support/headless_machine.h"
#include "tests/support/screen_text.h"

namespace platform {
namespace {

// Each test loads registers, raises interrupt 10h and checks the outcome in video memory, in a
// snapshot of the shown page, in the cursor or in the registers returned. The helpers wrap the
// calls most tests need: setting a page's cursor, typing through the teletype and reading rows and
// cells back. The machine lasts for one test, so table cases that share it first reset the rows
// and cursor they depend on. A derived fixture runs the same helpers on a monochrome adapter.
class VideoBiosTest : public ::testing::Test {
 protected:
  // The machine is made in the body because its profile must be complete first; the parameters let
  // a derived fixture choose the adapter and mode.
  explicit VideoBiosTest(Adapter adapter = Adapter::VgaColour, uint8_t mode = 3) {
    MachineProfile p = testing_support::TestProfile(dir.path());
    p.adapter = adapter;
    p.video_mode = mode;
    machine = std::make_unique<Machine>(p);
  }

  Registers Call(VideoFunction f, Registers r = {}) {
    r.set_ah(static_cast<uint8_t>(f));
    machine->Interrupt(0x10, r);
    return r;
  }
  void SetCursor(uint8_t page, uint8_t row, uint8_t column) {
    Registers r;
    r.set_bh(page);
    r.set_dh(row);
    r.set_dl(column);
    Call(VideoFunction::SetCursorPosition, r);
  }
  // The text starts wherever the cursor of that page stands, and each character moves it on,
  // whether or not the page is shown.
  void Type(const std::string& text, uint8_t page = 0) {
    for (char c : text) {
      Registers r;
      r.set_al(static_cast<uint8_t>(c));
      r.set_bh(page);
      Call(VideoFunction::Teletype, r);
    }
  }
  // This reads memory by linear address, so it also reaches pages that are not shown, unlike Row
  // and AttrAt. The character is in the low byte and the attribute in the high byte.
  uint16_t CellAt(uint32_t linear) { return machine->memory().Read16(linear); }
  std::string Row(int row) { return testing_support::ScreenRow(*machine, row); }
  uint8_t AttrAt(int row, int column) { return machine->video().Snapshot().AttrAt(row, column); }

  testing_support::TempDir dir;
  std::unique_ptr<Machine> machine;
};

struct ScrollCase {
  const char* name;
  VideoFunction function;
  // The corners are zero-based and belong to the window, so 0, 0, 3, 79 covers four full rows.
  uint8_t lines, top, left, bottom, right;
  std::vector<std::string> rows;  // rows 0-4 afterwards
};

TEST_F(VideoBiosTest, ScrollMovesOnlyTheWindowAndBlanksWithTheAttribute) {
  // In the narrow window, rows 1 to 3 and columns 1 to 2, scrolling by two brings the DD of row 3
  // up to row 1, giving BDDB. Rows 2 and 3 are blanked only between their outer letters.
  const ScrollCase cases[] = {
      {"up one, full width", VideoFunction::ScrollUp, 1, 0, 0, 3, 79, {"BBBB", "CCCC", "DDDD", "", "EEEE"}},
      {"up two in a narrow window", VideoFunction::ScrollUp, 2, 1, 1, 3, 2, {"AAAA", "BDDB", "C  C", "D  D", "EEEE"}},
      {"down one", VideoFunction::ScrollDown, 1, 1, 0, 4, 79, {"AAAA", "", "BBBB", "CCCC", "DDDD"}},
      {"zero lines clears the window", VideoFunction::ScrollUp, 0, 1, 0, 2, 79, {"AAAA", "", "", "DDDD", "EEEE"}},
      {"more lines than the window clears it", VideoFunction::ScrollDown, 9, 3, 0, 4, 79,
       {"AAAA", "BBBB", "CCCC", "", ""}},
      {"bottom right beyond the screen is clipped", VideoFunction::ScrollUp, 1, 3, 0, 200, 200,
       {"AAAA", "BBBB", "CCCC", "EEEE", ""}},
      {"top below bottom does nothing", VideoFunction::ScrollUp, 1, 4, 0, 2, 79,
       {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"}},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    const char* fill[] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
    // The whole page is blanked, not just the five rows compared: the clipped case scrolls down to
    // row 24, so row 5 moves into row 4 and has to be empty.
    for (int r = 0; r < 25; ++r) testing_support::PokeRow(*machine, r, std::string(80, ' '));
    for (int r = 0; r < 5; ++r) testing_support::PokeRow(*machine, r, fill[r]);
    Registers regs;
    regs.set_al(c.lines);
    regs.set_bh(0x1E);
    regs.set_ch(c.top);
    regs.set_cl(c.left);
    regs.set_dh(c.bottom);
    regs.set_dl(c.right);
    Call(c.function, regs);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(r), c.rows[r]) << "row " << r;
  }
}

TEST_F(VideoBiosTest, BlankedLinesTakeTheScrollAttribute) {
  Registers regs;
  regs.set_al(1);
  regs.set_bh(0x4F);
  regs.set_dh(24);
  regs.set_dl(79);
  Call(VideoFunction::ScrollUp, regs);
  EXPECT_EQ(AttrAt(24, 0), 0x4F);
  EXPECT_EQ(AttrAt(24, 79), 0x4F);
  // This row was row 24 before the scroll and keeps its own attribute; only the line that came in
  // takes 4Fh.
  EXPECT_EQ(AttrAt(23, 0), 0x07);
}

TEST_F(VideoBiosTest, WriteCellRunsOnIntoTheNextRowAndLeavesTheCursor) {
  SetCursor(0, 2, 78);
  Registers r;
  r.set_al('x');
  r.set_bl(0x2A);
  // Two cells are left in row 2 from column 78, so the other two of the four go to the start of
  // row 3.
  r.cx = 4;
  Call(VideoFunction::WriteCell, r);
  EXPECT_EQ(Row(2).substr(78), "xx");
  EXPECT_EQ(Row(3), "xx");
  EXPECT_EQ(AttrAt(3, 1), 0x2A);
  const Registers c = Call(VideoFunction::GetCursor, Registers{});
  EXPECT_EQ(c.dh(), 2);
  EXPECT_EQ(c.dl(), 78);
}

TEST_F(VideoBiosTest, WriteCellStopsAtTheEndOfVideoMemory) {
  // Page 7 of a VGA's 32 KB text window ends at BFFFFh; the byte after it must stay.
  const uint32_t after = 0xB8000 + 0x8000;
  // A marker just past the window, which would change if the write ran on.
  machine->memory().Write16(after, 0x1234);
  SetCursor(7, 24, 79);
  Registers r;
  r.set_al('z');
  r.set_bh(7);
  r.set_bl(0x07);
  // The last cell of the screen is number 1999 of the 2048 in a 4096-byte page, so only 49 cells
  // remain for a count of 500.
  r.cx = 500;
  Call(VideoFunction::WriteCell, r);
  EXPECT_EQ(CellAt(0xB8000 + 7 * 4096 + (24 * 80 + 79) * 2), 0x077A);
  EXPECT_EQ(CellAt(after), 0x1234);
}

TEST_F(VideoBiosTest, ReadCellGivesCharacterAndAttributeAtTheCursor) {
  testing_support::PokeRow(*machine, 5, "hello", 0x3C);
  SetCursor(0, 5, 4);
  Registers r;
  const Registers out = Call(VideoFunction::ReadCell, r);
  // AH holds the attribute 3Ch and AL holds 6Fh, the o in column 4.
  EXPECT_EQ(out.ax, 0x3C6F);
}

TEST_F(VideoBiosTest, TeletypeActsOnControlCharactersAndWraps) {
  struct Case {
    const char* name;
    std::string text;
    std::string row0, row1;
    uint8_t cursor_row, cursor_column;
  };
  // The cursor tells apart cases that look alike on the screen. After abc and two backspaces it is
  // in column 1, so X replaces the b and leaves it in column 2. A line feed after ab stays in
  // column 2, so cd ends at column 4.
  const Case cases[] = {
      {"plain text moves the cursor", "abc", "abc", "", 0, 3},
      {"carriage return goes to column 0", "abc\rX", "Xbc", "", 0, 1},
      {"line feed keeps the column", "ab\ncd", "ab", "  cd", 1, 4},
      {"backspace moves back without erasing", "abc\b\bX", "aXc", "", 0, 2},
      {"backspace at column 0 stays", "\bA", "A", "", 0, 1},
      {"bell writes nothing", "a\ab", "ab", "", 0, 2},
      {"column 80 wraps to the next row", std::string(80, '-') + "w", std::string(80, '-'), "w", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int r = 0; r < 3; ++r) testing_support::PokeRow(*machine, r, std::string(80, ' '));
    SetCursor(0, 0, 0);
    Type(c.text);
    EXPECT_EQ(Row(0), c.row0);
    EXPECT_EQ(Row(1), c.row1);
    const CursorPosition pos = machine->video().Cursor(0);
    EXPECT_EQ(pos.row, c.cursor_row);
    EXPECT_EQ(pos.column, c.cursor_column);
  }
}

TEST_F(VideoBiosTest, TeletypeScrollsAtTheBottomWithTheAttributeUnderTheCursor) {
  testing_support::PokeRow(*machine, 0, "top");
  testing_support::PokeRow(*machine, 24, "last", 0x5E);
  SetCursor(0, 24, 2);
  // The cursor is on the bottom row, so the line feed moves the page up instead of the cursor. The
  // new row takes 5Eh from the cell under the cursor, not the usual 07h.
  Type("\n");
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Row(23), "last");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(AttrAt(24, 0), 0x5E);
  EXPECT_EQ(machine->video().Cursor(0).row, 24);
  EXPECT_EQ(machine->video().Cursor(0).column, 2);
}

TEST_F(VideoBiosTest, TeletypeKeepsTheAttributeOnScreen) {
  // Type passes no attribute, so the 1Fh already in the cells has to survive the new characters.
  testing_support::PokeRow(*machine, 0, "    ", 0x1F);
  Type("ab");
  EXPECT_EQ(AttrAt(0, 0), 0x1F);
  EXPECT_EQ(machine->video().Snapshot().CharAt(0, 1), 'b');
}

TEST_F(VideoBiosTest, PagesHaveTheirOwnCursorsAndTheShownPageIsSelected) {
  struct Case {
    uint8_t page;
    bool accepted;
  };
  // The 32 KB window holds eight pages of 4096 bytes, 0 to 7. Page 8 is refused and leaves page 7
  // shown. The final 0 puts page 0 back on display for the steps below.
  const Case cases[] = {{3, true}, {7, true}, {8, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.page));
    const uint8_t before = machine->video().active_page();
    Registers r;
    r.set_al(c.page);
    Call(VideoFunction::SelectPage, r);
    const uint8_t expected = c.accepted ? c.page : before;
    EXPECT_EQ(machine->video().active_page(), expected);
    // The BIOS data area must agree with the shown page: page 3 gives an offset of 12288.
    EXPECT_EQ(machine->memory().Read16(bda::kPageOffset), expected * 4096);
  }
  // Page 0 is on display, so this text goes to a hidden page and moves only that page's cursor.
  Type("on three", 3);
  SetCursor(1, 4, 5);
  EXPECT_EQ(machine->video().Cursor(3).column, 8);
  EXPECT_EQ(machine->video().Cursor(1).row, 4);
  EXPECT_EQ(machine->video().Cursor(0).column, 0);
  EXPECT_EQ(CellAt(0xB8000 + 3 * 4096) & 0xFF, 'o');

  Registers r;
  r.set_al(3);
  Call(VideoFunction::SelectPage, r);
  EXPECT_EQ(Row(0), "on three");
  EXPECT_EQ(machine->video().Snapshot().cursor_column, 8);
}

TEST_F(VideoBiosTest, ScrollActsOnTheDisplayedPage) {
  Registers r;
  r.set_al(2);
  Call(VideoFunction::SelectPage, r);
  // PokeRow writes to page 0 although page 2 is on display, which gives the scroll something to
  // leave alone.
  testing_support::PokeRow(*machine, 0, "page zero");
  Registers s;
  // Zero lines clears the window, so the first cell of page 2 becomes 7020h, a blank in 70h.
  s.set_al(0);
  s.set_bh(0x70);
  s.set_dh(24);
  s.set_dl(79);
  Call(VideoFunction::ScrollUp, s);
  EXPECT_EQ(CellAt(0xB8000), 0x0770);  // page 0 untouched: 'p' in 07h
  EXPECT_EQ(CellAt(0xB8000 + 2 * 4096), 0x7020);
}

TEST_F(VideoBiosTest, CursorTypeIsKeptAndBit5HidesTheCursor) {
  Registers r;
  r.cx = 0x0D0E;
  Call(VideoFunction::SetCursorType, r);
  EXPECT_EQ(Call(VideoFunction::GetCursor, Registers{}).cx, 0x0D0E);
  EXPECT_TRUE(machine->video().Snapshot().cursor_visible);
  // CH is 20h here, which is bit 5 alone; the earlier 0Dh has that bit clear.
  r.cx = 0x201F;
  Call(VideoFunction::SetCursorType, r);
  EXPECT_FALSE(machine->video().Snapshot().cursor_visible);
}

TEST_F(VideoBiosTest, SetModeClearsMemoryUnlessBit7AndIgnoresModesTheAdapterLacks) {
  testing_support::PokeRow(*machine, 0, "kept?");
  Registers r;
  // 83h is mode 3 with bit 7 set, so the mode is set again but the text stays.
  r.set_al(0x83);
  Call(VideoFunction::SetMode, r);
  EXPECT_EQ(Row(0), "kept?");
  r.set_al(0x07);  // a colour VGA here has no mode 7 of its own
  Call(VideoFunction::SetMode, r);
  EXPECT_EQ(machine->video().mode(), 3);
  r.set_al(0x01);
  Call(VideoFunction::SetMode, r);
  EXPECT_EQ(machine->video().mode(), 1);
  EXPECT_EQ(machine->video().columns(), 40);
  // Forty columns by 25 rows take 2000 bytes, and a page is 2048.
  EXPECT_EQ(machine->video().page_bytes(), 2048);
  EXPECT_EQ(Row(0), "");
  // This is the last cell of the 32 KB window, so the mode change blanks all of the memory and not
  // only the first page.
  EXPECT_EQ(CellAt(0xB8000 + 0x7FFE), 0x0720);
}

TEST_F(VideoBiosTest, StateAndProbeAnswers) {
  const Registers state = Call(VideoFunction::GetVideoState, Registers{});
  EXPECT_EQ(state.al(), 3);
  EXPECT_EQ(state.ah(), 80);
  Registers ega;
  ega.set_bl(0x10);
  // BL gives the adapter's memory, where 3 stands for 256 KB.
  EXPECT_EQ(Call(VideoFunction::EgaInformation, ega).bl(), 3);
  Registers font;
  font.set_al(0x30);
  // DL is the number of the last row, one less than the 25 rows.
  EXPECT_EQ(Call(VideoFunction::Font, font).dl(), 24);
  // 1Ah in AL tells the caller that the function is supported.
  EXPECT_EQ(Call(VideoFunction::DisplayCombination, Registers{}).al(), 0x1A);
}

// The inherited helpers work here on an MDA in mode 7, whose text memory starts at B0000h instead
// of B8000h.
class MonochromeVideoTest : public VideoBiosTest {
 protected:
  MonochromeVideoTest() : VideoBiosTest(Adapter::Mda, 7) {}
};

TEST_F(MonochromeVideoTest, OnePageOfFourKilobytesAndWritesStopThere) {
  Registers r;
  // Four kilobytes hold page 0 alone, so the request for page 1 leaves the shown page as it was.
  r.set_al(1);
  Call(VideoFunction::SelectPage, r);
  EXPECT_EQ(machine->video().active_page(), 0);
  EXPECT_TRUE(machine->video().Snapshot().monochrome);
  SetCursor(0, 24, 79);
  Registers w;
  w.set_al('m');
  w.set_bl(0x07);
  w.cx = 10;
  Call(VideoFunction::WriteCell, w);
  EXPECT_EQ(CellAt(0xB0000 + (24 * 80 + 79) * 2), 0x076D);
  EXPECT_EQ(Call(VideoFunction::GetCursor, Registers{}).cx, 0x0B0C);
}

}  // namespace
}  // namespace platform
