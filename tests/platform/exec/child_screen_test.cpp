// The child screen: terminal output of a child turned into video BIOS calls, read back from
// video memory: glyphs and colours, line erases that keep the rest of the screen, scrolls,
// inserted characters, a new child that keeps the screen, and the cursor that follows the BIOS
// cursor.
#include "platform/exec/child_screen.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// A machine and a ChildScreen of 25 rows by 80 columns share one text memory. Tests feed terminal
// bytes to the screen and read the result from the machine, so they see what the video calls
// really left there.
class ChildScreenTest : public ::testing::Test {
 protected:
  // A cell is two bytes in a row of 80 cells: row 1, column 2 gives (80 + 2) * 2 = 164, so address
  // B80A4h.
  uint16_t Cell(int row, int column) {
    return machine.memory().Read16(0xB8000u + static_cast<uint32_t>((row * 80 + column) * 2));
  }
  std::string Row(int row) {
    std::string text;
    // The attribute byte is dropped here and trailing blanks go below, so an erased row reads as
    // "" while leading blanks still count.
    for (int c = 0; c < 80; ++c) text += static_cast<char>(Cell(row, c) & 0xFF);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  void Feed(ChildScreen& screen, const std::string& bytes) { screen.Feed(bytes.data(), bytes.size()); }
  // The BIOS word holds the row in its high byte and the column in its low byte: 1800h is row 24,
  // column 0.
  std::pair<int, int> Cursor() {
    uint16_t w = machine.memory().Read16(bda::kCursorPositions);
    return {w >> 8, w & 0xFF};
  }

  // The order of these members matters: the machine needs the directory's path, and the screen
  // needs the machine and writes into replies.
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  std::string replies;
  ChildScreen screen{machine, 25, 80, [this](const char* s, size_t n) { replies.append(s, n); }};
};

TEST_F(ChildScreenTest, GlyphsAndColours) {
  struct Case {
    const char* name;
    std::string bytes;
    uint16_t cell;  // attribute << 8 | character at row 0, column 0
  };
  // ANSI and the PC attribute swap the red and blue bits: colour 31 is ANSI 1 but attribute 4, so
  // a red B (42h) on black is 0442h.
  const Case cases[] = {
      {"plain", "A", 0x0741},
      {"red on default", "\x1b[31mB", 0x0442},
      {"bold blue", "\x1b[1;34mC", 0x0943},
      {"reverse", "\x1b[7mD", 0x7044},
      {"white on blue", "\x1b[37;44mE", 0x1745},
      {"bright background", "\x1b[30;103mF", 0xE046},
      {"box drawing", "\xe2\x94\x80", 0x07C4},
      {"a character the code page lacks", "\xe2\x82\xac", 0x073F},
      {"link start as the help viewer draws it", "\xe2\x97\x84", 0x0711},
      {"link end", "\xe2\x96\xba", 0x0710},
      {"smiling face of byte 01h", "\xe2\x98\xba", 0x0701},
      {"house of byte 7Fh", "\xe2\x8c\x82", 0x077F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one screen. Without the reset and the home position, a case would inherit
    // the colours and cursor of the one before.
    Feed(screen, "\x1b[0m\x1b[H" + c.bytes);
    EXPECT_EQ(Cell(0, 0), c.cell);
  }
}

TEST_F(ChildScreenTest, EraseToTheEndOfALineKeepsTheRowsBelow) {
  Feed(screen, "\x1b[H\x1b[2J" "first\r\nsecond\r\nthird");
  // Terminal positions count from 1, so 1;3 is row 0, column 2: "fi" stays and "rst" goes.
  Feed(screen, "\x1b[1;3H\x1b[K");
  EXPECT_EQ(Row(0), "fi");
  EXPECT_EQ(Row(1), "second");
  EXPECT_EQ(Row(2), "third");
  Feed(screen, "\x1b[2;1H\x1b[J");
  EXPECT_EQ(Row(0), "fi");
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), "");
}

TEST_F(ChildScreenTest, LineFeedAtTheBottomScrollsAndInsertShiftsTheLine) {
  Feed(screen, "\x1b[H\x1b[2Jtop");
  Feed(screen, "\x1b[25;1Hbottom\r\n");
  EXPECT_EQ(Row(0), "");
  EXPECT_EQ(Row(23), "bottom");
  EXPECT_EQ(Cursor(), std::make_pair(24, 0));
  Feed(screen, "\x1b[24;1H\x1b[2@");
  EXPECT_EQ(Row(23), "  bottom");
}

TEST_F(ChildScreenTest, ANewChildStartsOnTheScreenAsItsParentLeftIt) {
  Feed(screen, "\x1b[H\x1b[2J" "output of the last program\r\n");
  // The new screen gets no bytes before the next two checks, so they show that constructing it
  // neither clears the memory nor moves the cursor.
  ChildScreen next{machine, 23, 80, [](const char*, size_t) {}};
  EXPECT_EQ(Row(0), "output of the last program");
  EXPECT_EQ(Cursor(), std::make_pair(1, 0));
  Feed(next, "$ ");
  EXPECT_EQ(Row(1), "$");
}

TEST_F(ChildScreenTest, CursorFollowsTheBiosCursor) {
  Feed(screen, "\x1b[5;5Hx");
  Registers r;
  r.set_ah(0x02);
  r.set_dh(10);
  r.set_dl(0);
  // Function 02h moves the cursor without the screen being told. FollowBiosCursor then has to take
  // over row 10, column 0 before the next byte is fed.
  machine.Interrupt(0x10, r);
  screen.FollowBiosCursor();
  Feed(screen, "y");
  EXPECT_EQ(Row(10), "y");
}

TEST_F(ChildScreenTest, StatusReportIsAnswered) {
  Feed(screen, "\x1b[3;7H\x1b[6n");
  EXPECT_EQ(replies, "\x1b[3;7R");
}

TEST_F(ChildScreenTest, FaultInAVideoCallComesOutOfFeed) {
  // The video vector now leads to an address where the test has put no handler. The resulting
  // fault must reach the caller of Feed and not be swallowed.
  machine.SetVector(0x10, FarPtr{0x1234, 0x0000});
  EXPECT_THROW(Feed(screen, "text"), MachineFault);
}

}  // namespace
}  // namespace platform
