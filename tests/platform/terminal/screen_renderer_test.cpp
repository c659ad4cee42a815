// The presenter's drawing read back through a terminal emulator: glyphs, colours, blink per
// profile, the pointer, the cursor, row damage only, and the message for a small terminal.
#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include "tests/support/virtual_terminal.h"

namespace platform {
namespace {

// Each test builds a snapshot of character cells, renders it, feeds the returned bytes to a
// virtual terminal and asserts on what that terminal then holds. The fixture keeps one renderer
// and one terminal for the whole test, so a later Show is drawn against what the earlier ones
// left, and the order of the calls is part of the test. The raw bytes of the latest call stay in
// last, for tests that check how much was sent. Tests that need another colour count, blink mode
// or terminal size make their own renderer or terminal.
constexpr TerminalSize kSize{25, 80};

// The attribute goes in the high byte and the character in the low byte, so the default 07h gives
// 0720h, a light grey blank on black.
ScreenSnapshot Blank(uint8_t attr = 0x07) {
  ScreenSnapshot s;
  s.cells.assign(80 * 25, static_cast<uint16_t>(attr << 8 | ' '));
  return s;
}

// The bytes are code page values. Each is cast to unsigned first, because a negative char would
// spread its sign bits over the attribute.
void Put(ScreenSnapshot& s, int row, int column, const std::string& bytes, uint8_t attr) {
  for (size_t i = 0; i < bytes.size(); ++i)
    s.cells[s.Index(row, column + static_cast<int>(i))] = static_cast<uint16_t>(attr << 8 | static_cast<uint8_t>(bytes[i]));
}

int Count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

class ScreenRendererTest : public ::testing::Test {
 protected:
  // Every rendered string has to reach the terminal, since the next one may hold only the
  // differences from it.
  void Show(const ScreenSnapshot& s, std::optional<MouseCell> pointer = std::nullopt, TerminalSize size = kSize) {
    last = renderer.Render(s, pointer, size);
    term.Feed(last);
  }
  ScreenRenderer renderer{TerminalCapabilities::Ansi(16), BlinkMode::BrightBackground};
  testing_support::VirtualTerminal term;
  std::string last;
};

TEST_F(ScreenRendererTest, EveryGlyphOfTheCodePageIsShown) {
  ScreenSnapshot s = Blank();
  // The codes lie 64 to a row over rows 0 to 3, so C9h (201) is at row 3, column 9. The checks
  // below find it by the same division.
  for (int code = 0; code < 256; ++code) s.cells[s.Index(code / 64, code % 64)] = static_cast<uint16_t>(0x0700 | code);
  Show(s);
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  // Codes below 20h are pictures here and must not reach the terminal as controls: 0Dh is a note,
  // not a carriage return, and 1Bh is an arrow, not the start of an escape sequence.
  const Case cases[] = {{0x00, U' '},    {0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'}, {0x41, U'A'},
                        {0x7F, U'\u2302'}, {0x82, U'\u00E9'}, {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'},
                        {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    EXPECT_EQ(term.Cell(c.code / 64, c.code % 64).glyph, c.glyph);
  }
}

TEST_F(ScreenRendererTest, AttributesBecomeTheSixteenColours) {
  struct Case {
    const char* name;
    BlinkMode mode;
    uint8_t attr;
    int fg, bg;
    bool blink;
  };
  // DOS has blue in bit 0 and red in bit 2, ANSI the reverse, so those bits swap. In CEh the
  // foreground 14 becomes 11; the background 12 becomes 9 when bit 7 means bright, or 1 with blink
  // when it means blink.
  const Case cases[] = {
      {"light grey on black", BlinkMode::BrightBackground, 0x07, 7, 0, false},
      {"DOS blue is ANSI blue", BlinkMode::BrightBackground, 0x1F, 15, 4, false},
      {"red on cyan", BlinkMode::BrightBackground, 0x34, 1, 6, false},
      {"brown is ANSI yellow", BlinkMode::BrightBackground, 0x06, 3, 0, false},
      {"bright background", BlinkMode::BrightBackground, 0xCE, 11, 9, false},
      {"blink as blink", BlinkMode::Blink, 0xCE, 11, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenRenderer r(TerminalCapabilities::Ansi(16), c.mode);
    testing_support::VirtualTerminal t;
    ScreenSnapshot s = Blank();
    Put(s, 3, 5, "X", c.attr);
    t.Feed(r.Render(s, std::nullopt, kSize));
    const testing_support::TerminalCell cell = t.Cell(3, 5);
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_EQ(cell.blink, c.blink);
  }
}

TEST_F(ScreenRendererTest, EightColourTerminalsShowBrightColoursBoldAndBlinking) {
  ScreenRenderer r(TerminalCapabilities::Ansi(8), BlinkMode::BrightBackground);
  ScreenSnapshot s = Blank();
  // 9Eh is bright yellow on bright blue. With eight colours the foreground becomes 3 plus bold and
  // the background 4 plus blink, even though the mode asks for bright backgrounds.
  Put(s, 0, 0, "B", 0x9E);
  term.Feed(r.Render(s, std::nullopt, kSize));
  const testing_support::TerminalCell cell = term.Cell(0, 0);
  EXPECT_EQ(cell.fg, 3);
  EXPECT_TRUE(cell.bold);
  EXPECT_EQ(cell.bg, 4);
  EXPECT_TRUE(cell.blink);
}

TEST_F(ScreenRendererTest, MonochromeAttributes) {
  ScreenSnapshot s = Blank();
  s.monochrome = true;
  // Attributes are not colours on a monochrome screen: 01h underlines instead of giving blue, and
  // 00h hides the character by making both colours equal.
  Put(s, 0, 0, "u", 0x01);
  Put(s, 0, 1, "r", 0x70);
  Put(s, 0, 2, "b", 0x0F);
  Put(s, 0, 3, "i", 0x00);
  Show(s);
  EXPECT_TRUE(term.Cell(0, 0).underline);
  EXPECT_EQ(term.Cell(0, 1).fg, 0);
  EXPECT_EQ(term.Cell(0, 1).bg, 7);
  EXPECT_EQ(term.Cell(0, 2).fg, 15);
  EXPECT_EQ(term.Cell(0, 3).fg, term.Cell(0, 3).bg);
}

TEST_F(ScreenRendererTest, OnlyTheChangedSpanOfAChangedRowIsSent) {
  ScreenSnapshot s = Blank();
  Put(s, 10, 0, "unchanged row", 0x07);
  Show(s);
  Show(s);
  EXPECT_TRUE(last.empty()) << "nothing changed, nothing sent";
  Put(s, 4, 40, "ab", 0x1E);
  // Columns 42 to 49 stay unchanged between the two writes, yet the row is sent as one span, with
  // a single cursor move.
  Put(s, 4, 50, "c", 0x1E);
  Show(s);
  // Cursor moves end in H and the text drawn has no capital H, so counting the letter counts the
  // moves.
  EXPECT_EQ(Count(last, "H"), 2) << "one move for the row, one for the cursor";
  EXPECT_NE(last.find(CursorTo(4, 40)), std::string::npos);
  EXPECT_EQ(last.find("unchanged"), std::string::npos);
  EXPECT_EQ(term.RowText(4), std::string(40, ' ') + "ab        c");
  EXPECT_EQ(term.RowText(10), "unchanged row");
}

TEST_F(ScreenRendererTest, CursorPositionAndVisibility) {
  ScreenSnapshot s = Blank();
  s.cursor_row = 7;
  s.cursor_column = 12;
  Show(s);
  EXPECT_EQ(term.cursor_row(), 7);
  EXPECT_EQ(term.cursor_column(), 12);
  EXPECT_TRUE(term.cursor_visible());
  // No cell differs from the previous call, so the change of visibility has to be noticed by
  // itself.
  s.cursor_visible = false;
  Show(s);
  EXPECT_FALSE(term.cursor_visible());
}

TEST_F(ScreenRendererTest, ThePointerIsDrawnOverItsCellAndLeavesNoTrace) {
  ScreenSnapshot s = Blank(0x1F);
  Show(s, MouseCell{2, 3});
  // The text pointer inverts the colour bits (XOR 77h): 1Fh becomes 68h, dark grey on brown.
  EXPECT_EQ(term.Cell(2, 3).fg, 8);
  EXPECT_EQ(term.Cell(2, 3).bg, 3);
  // The snapshot is the same as before; only the pointer has moved. The cell it left must be drawn
  // again in its own 1Fh, which is 15 on 4.
  Show(s, MouseCell{2, 4});
  EXPECT_EQ(term.Cell(2, 3).bg, 4);
  EXPECT_EQ(term.Cell(2, 3).fg, 15);
  EXPECT_EQ(term.Cell(2, 4).fg, 8);
  EXPECT_EQ(s.AttrAt(2, 3), 0x1F) << "video memory is not touched";
}

TEST_F(ScreenRendererTest, ASmallTerminalGetsAMessageAndTheScreenComesBackWhenItGrows) {
  ScreenSnapshot s = Blank();
  Put(s, 0, 0, "hello", 0x07);
  // TerminalSize takes rows first, while the message gives columns first.
  Show(s, std::nullopt, TerminalSize{20, 70});
  EXPECT_TRUE(term.Contains("The terminal is 70 x 20; the screen needs 80 x 25."));
  Show(s, std::nullopt, TerminalSize{20, 70});
  EXPECT_TRUE(last.empty());
  // The message has replaced the picture on the terminal, so the unchanged snapshot must be drawn
  // again here.
  Show(s, std::nullopt, kSize);
  EXPECT_EQ(term.RowText(0), "hello");
  EXPECT_EQ(term.RowText(1), "");
}

TEST_F(ScreenRendererTest, ALargerTerminalIsClearedAroundTheScreen) {
  testing_support::VirtualTerminal big(30, 100);
  // 3000 is 30 x 100, so every cell holds an x. Row 29 lies below the 25 rows of the screen and
  // can only read empty if the renderer clears it.
  big.Feed(std::string(3000, 'x'));
  ScreenSnapshot s = Blank();
  big.Feed(renderer.Render(s, std::nullopt, TerminalSize{30, 100}));
  EXPECT_EQ(big.RowText(0), "");
  EXPECT_EQ(big.RowText(29), "");
}

TEST_F(ScreenRendererTest, FinishLeavesTheScreenWithDefaultColoursAndTheCursorShown) {
  ScreenSnapshot s = Blank(0x4E);
  s.cursor_visible = false;
  s.cursor_row = 24;
  Put(s, 0, 0, "last screen", 0x4E);
  Show(s);
  term.Feed(renderer.Finish(s, kSize));
  EXPECT_EQ(term.RowText(0), "last screen");
  EXPECT_EQ(term.Cell(0, 0).bg, 1);
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(term.cursor_row(), 24);
  // The z shows which colours are in force after Finish. That cell had the red background of 4Eh,
  // and -1 is the emulator's value for the default.
  term.Feed("z");
  EXPECT_EQ(term.Cell(24, 0).bg, -1) << "what follows is in the terminal's own colours";
}

}  // namespace
}  // namespace platform
