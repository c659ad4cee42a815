// The presenter and the keyboard end to end: the probe program runs on a pseudo-terminal; its
// screen is read back (glyphs and colours), keys sent arrive as BIOS key words, the last screen
// stays when it ends and the terminal is sane afterwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::PtySession;

// DOS colour numbers as the terminal's palette indices (DOS blue 1 is ANSI blue 4).
int Ansi(int dos) {
  static const int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[dos & 7] + (dos & 8);
}

class ScreenKeysE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(probe.WaitForText("READY")) << probe.transcript();
  }
  PtySession probe{{TARN_PROBE_PATH}};
};

TEST_F(ScreenKeysE2e, ScreenShowsGlyphsAndColours) {
  const testing_support::VirtualTerminal& s = probe.screen();
  EXPECT_EQ(s.RowText(0), "Screen and keys probe");
  EXPECT_EQ(s.RowText(4), "┌──┐      ╔═╗ ░▒▓█");
  EXPECT_EQ(s.RowText(5), "│☺☻│");
  EXPECT_EQ(s.RowText(6), "└──┘");
  EXPECT_EQ(s.RowText(8), "DOS says hi");
  struct Case {
    const char* name;
    int row, column;
    int dos_fg, dos_bg;
  };
  const Case cases[] = {
      {"BIOS write, blue on grey", 2, 0, 0x1, 0x7},
      {"BIOS write, bright background", 2, 20, 0xE, 0xC},
      {"video memory, yellow on blue", 4, 1, 0xE, 0x1},
      {"video memory, white on green", 4, 10, 0xF, 0x2},
      {"DOS output keeps the cleared colours", 8, 0, 0x7, 0x0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TerminalCell cell = s.Cell(c.row, c.column);
    EXPECT_EQ(cell.fg, Ansi(c.dos_fg));
    EXPECT_EQ(cell.bg, Ansi(c.dos_bg));
  }
}

TEST_F(ScreenKeysE2e, KeysArriveAsBiosKeyWords) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"letter", "a", "Key 1E61 shift 00"},
      {"capital", "Q", "Key 1051 shift 02"},
      {"Up", "\x1b[A", "Key 4800 shift 00"},
      {"Shift+Up", "\x1b[1;2A", "Key 4800 shift 02"},
      {"Ctrl+Right", "\x1b[1;5C", "Key 7400 shift 04"},
      {"F1", "\x1bOP", "Key 3B00 shift 00"},
      {"F12", "\x1b[24~", "Key 8600 shift 00"},
      {"Alt+X", "\x1bx", "Key 2D00 shift 08"},
      {"Enter", "\r", "Key 1C0D shift 00"},
      {"UTF-8 e acute", "\xc3\xa9", "Key 0082 shift 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe.Send(c.bytes);
    EXPECT_TRUE(probe.WaitForText(c.shown)) << probe.screen().RowText(12);
  }
}

TEST_F(ScreenKeysE2e, APasteLongerThanTheTypeAheadBufferLosesNoKey) {
  // 30 keys in one write; the probe shows key k on row 12 + k % 10, so the 30th key reaches
  // row 21 only when none was dropped.
  probe.Send("abcdefghijklmnopqrstuvwxyzABCD");
  ASSERT_TRUE(probe.WaitFor([](const testing_support::VirtualTerminal& s) {
    return s.RowText(21).starts_with("Key 2044");
  })) << probe.screen().RowText(21);
  EXPECT_TRUE(probe.screen().RowText(20).starts_with("Key 2E43"));
  EXPECT_TRUE(probe.screen().RowText(12).starts_with("Key 1675"));
}

TEST_F(ScreenKeysE2e, OnlyTheErrorCueRingsTheTerminalBell) {
  probe.Send("n");
  ASSERT_TRUE(probe.WaitForText("Key 316E"));
  EXPECT_EQ(probe.transcript().find('\a'), std::string::npos);
  probe.Send("b");
  ASSERT_TRUE(probe.WaitForText("Key 3062"));
  ASSERT_TRUE(probe.WaitFor([&](const testing_support::VirtualTerminal&) { return probe.transcript().find('\a') != std::string::npos; }))
      << "no bell for the error cue";
}

TEST_F(ScreenKeysE2e, LastScreenStaysAndTheTerminalIsSaneAfterTheEnd) {
  probe.Send("\x1b");
  EXPECT_TRUE(probe.WaitForText("Key 011B"));
  const std::optional<int> status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  const testing_support::VirtualTerminal& s = probe.screen();
  EXPECT_EQ(s.RowText(4), "┌──┐      ╔═╗ ░▒▓█");
  EXPECT_EQ(s.RowText(23), "Bye");
  EXPECT_FALSE(s.alternate_screen());
  // Nothing was ever cleared or switched: a program that follows takes this screen over as it is.
  EXPECT_EQ(probe.transcript().find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(probe.transcript().find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.mouse_mode(), 0);
  EXPECT_EQ(s.cursor_row(), 24);
  const termios modes = probe.Modes();
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ISIG);
  EXPECT_TRUE(modes.c_iflag & ICRNL);
}

TEST_F(ScreenKeysE2e, MouseReportsReachTheDriverAndThePointerIsDrawn) {
  EXPECT_NE(probe.screen().mouse_mode(), 0);
  probe.MouseButton(6, 10, 0, true);
  ASSERT_TRUE(probe.WaitForText("Mouse col 10 row 06 buttons 1")) << probe.screen().RowText(10);
  // The pointer inverts its cell's colour bits: 07h shows as 70h, black on grey.
  ASSERT_TRUE(probe.WaitFor([](const testing_support::VirtualTerminal& t) { return t.Cell(6, 10).bg == 7; }));
  EXPECT_EQ(probe.screen().Cell(6, 10).fg, 0);
  probe.MouseButton(6, 10, 0, false);
  EXPECT_TRUE(probe.WaitForText("Mouse col 10 row 06 buttons 0"));
  probe.MouseMove(0, 30);
  EXPECT_TRUE(probe.WaitForText("Mouse col 30 row 00 buttons 0"));
  EXPECT_TRUE(probe.WaitFor([](const testing_support::VirtualTerminal& t) { return t.Cell(6, 10).bg == 0; }));
  probe.Click(3, 2, 2);
  probe.Send("z");
  EXPECT_TRUE(probe.WaitForText("Key 2C7A shift 00")) << "keys still come after mouse reports";
}

TEST_F(ScreenKeysE2e, AFatalSignalRestoresTheTerminal) {
  probe.Signal(SIGTERM);
  const std::optional<int> status = probe.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 128 + SIGTERM);
  EXPECT_TRUE(probe.Modes().c_lflag & ECHO);
  EXPECT_TRUE(probe.screen().cursor_visible());
  EXPECT_EQ(probe.screen().mouse_mode(), 0);
  EXPECT_EQ(probe.screen().RowText(0), "Screen and keys probe");
}

// Input the program did not read when it ended goes with it (a late mouse report must not
// reach the user's shell): the shell after the probe finds nothing waiting.
TEST(ScreenKeysAtTheEnd, InputLeftUnreadIsDiscarded) {
  PtySession shell({"/bin/sh", "-c",
                    std::string(TARN_PROBE_PATH) +
                        "; stty -icanon min 0 time 0; printf '<'; dd bs=64 count=1 2>/dev/null | od -An -tx1;"
                        " printf '>LEFT'"});
  ASSERT_TRUE(shell.WaitForText("READY")) << shell.transcript();
  shell.Send("!");
  ASSERT_TRUE(shell.WaitForText("Waiting")) << shell.transcript();
  shell.Send("\x1b[<0;5;5Mabc");
  ASSERT_TRUE(shell.WaitForText(">LEFT")) << shell.transcript();
  EXPECT_NE(shell.transcript().find("<>LEFT"), std::string::npos) << shell.transcript();
}

TEST(ScreenKeysOnASmallTerminal, ShowsAMessageUntilTheTerminalIsLargeEnough) {
  PtySession probe({TARN_PROBE_PATH}, {}, {}, 20, 70);
  ASSERT_TRUE(probe.WaitForText("The terminal is 70 x 20; the screen needs 80 x 25.")) << probe.transcript();
  EXPECT_FALSE(probe.screen().Contains("READY"));
  probe.Resize(25, 80);
  ASSERT_TRUE(probe.WaitForText("READY"));
  EXPECT_EQ(probe.screen().RowText(4), "┌──┐      ╔═╗ ░▒▓█");
  EXPECT_FALSE(probe.screen().Contains("The terminal is"));
  probe.Send("\x1b");
  EXPECT_TRUE(probe.WaitForExit());
}

TEST(ScreenKeysWithoutTerminal, SaysSoOnTheErrorOutputAndEnds) {
  testing_support::TempDir dir;
  const std::string err = dir.path() + "/err.txt";
  const std::string command = std::string(TARN_PROBE_PATH) + " </dev/null >/dev/null 2>" + err;
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(dir.Read("err.txt").find("needs a terminal"), std::string::npos) << dir.Read("err.txt");
}

}  // namespace
