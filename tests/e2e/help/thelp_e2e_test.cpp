// The real THELP.EXE run from a temporary program directory with a help file of the test: the
// help files installed, links followed by Tab and Enter and by a click, BACK, the utility form's
// copy and close, Esc; the paste file then holds the copied page once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kTab = 0x0F09, kEnter = 0x1C0D, kF2 = 0x3C00, kF5 = 0x3F00, kEsc = 0x011B;
// DOS byte FFh of the help files' name prefix, as the host spells it.
const std::string kPrefix = "\u00A0 \u00A0";

std::string IndexLine(const std::string& name, int first, int last) {
  std::string line = "\x11" + name + "\x10";
  line.resize(59, ' ');
  auto field = [](int n, size_t width) {
    std::string t = std::to_string(n);
    return std::string(width - t.size(), ' ') + t;
  };
  return line + field(first, 9) + " " + field(last, 9) + " " + field(0, 9) + " " + field(0, 4);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class ThelpE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    fs::create_directories(prog);
    fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/THELP.EXE", prog + "/THELP.EXE");
    const std::vector<std::string> lines = {
        "help file of the test",
        IndexLine("CONTENTS", 6, 6),
        IndexLine("PRINT", 7, 8),
        IndexLine("INDEX", 9, 9),
        "*",
        "Go to \x11PRINT\x10 or \x11INDEX\x10.",
        "print page",
        "see \x11" "CONTENTS\x10 again",
        "index page",
    };
    std::ofstream out(prog + "/" + kPrefix + "THELP.HLP", std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }

  testing_support::TempDir dir;
  std::string prog;
};

TEST_F(ThelpE2e, LinksBackAndTheUtilityFormHandTheCopiedPageOverOnce) {
  testing_support::PtySession thelp({prog + "/THELP.EXE", "contents"}, {}, prog);
  ASSERT_TRUE(thelp.WaitForText("Go to")) << thelp.transcript();
  EXPECT_TRUE(fs::exists(prog + "/THELP/" + kPrefix + "THELP.HLP"));
  EXPECT_TRUE(thelp.screen().RowText(24).find("ESC = Quits") != std::string::npos);

  // The key loop runs once the mouse pointer stands on the top-left cell (black on grey). The
  // viewer drops keys typed ahead of a pass, so each key waits for the cursor to move.
  const auto loop_waits = [](const testing_support::VirtualTerminal& t) { return t.Cell(0, 0).bg == 7; };
  ASSERT_TRUE(thelp.WaitFor(loop_waits));
  // Tab past the title's links to PRINT, and Enter.
  const std::vector<std::pair<int, int>> stops = {{0, 2}, {0, 52}, {0, 64}, {0, 73}, {2, 7}};
  for (const auto& [row, column] : stops) {
    thelp.SendKey(kTab);
    ASSERT_TRUE(thelp.WaitFor([row = row, column = column](const testing_support::VirtualTerminal& t) {
      return t.cursor_row() == row && t.cursor_column() == column;
    })) << row << "," << column;
  }
  thelp.SendKey(kEnter);
  ASSERT_TRUE(thelp.WaitForText("print page")) << thelp.transcript();
  // A right click on the CONTENTS link of row 4: the viewer looks at the buttons as they are,
  // so the button stays down until the page has changed.
  thelp.MouseButton(3, 7, 2, true);
  ASSERT_TRUE(thelp.WaitForText("Go to")) << thelp.transcript();
  thelp.MouseButton(3, 7, 2, false);
  // The pointer comes back once the next pass waits for input.
  const auto pointer_shown = [](const testing_support::VirtualTerminal& t) { return t.Cell(3, 7).bg == 7; };
  ASSERT_TRUE(thelp.WaitFor(pointer_shown));
  thelp.SendKey(kF5);
  ASSERT_TRUE(thelp.WaitForText("print page")) << thelp.transcript();
  ASSERT_TRUE(thelp.WaitFor(pointer_shown));

  thelp.SendKey(kF2);
  ASSERT_TRUE(thelp.WaitForText("Copy Active Text")) << thelp.transcript();
  ASSERT_TRUE(thelp.WaitForText("see")) << thelp.transcript();
  thelp.SendKey(kTab);
  thelp.SendKey(kEnter);  // Copy Active Text
  for (int i = 0; i < 4; ++i) thelp.SendKey(kTab);
  thelp.SendKey(kEnter);  // Close
  ASSERT_TRUE(thelp.WaitFor([](const testing_support::VirtualTerminal& t) {
    return t.Contains("print page") && !t.Contains("Copy Active Text");
  })) << thelp.transcript();
  // The key loop starts again with the pointer on the top-left cell.
  ASSERT_TRUE(thelp.WaitFor(loop_waits));
  thelp.SendKey(kEsc);
  ASSERT_TRUE(thelp.WaitForExit().has_value()) << thelp.transcript();

  const std::string paste = testing_support::ReadHostFile(prog + "/THELP/HPASTE.DAT");
  EXPECT_EQ(Count(paste, "print page\r\nsee \x11" "CONTENTS\x10 again\r\n"), 1u) << paste;
  EXPECT_EQ(paste.substr(0, 9), " \x11PRINT\x10 ");
  EXPECT_EQ(paste.substr(paste.size() - 3), "\r\n\x1A");
  EXPECT_EQ(testing_support::ReadHostFile(prog + "/THELP/HHISTORY.DAT"), "CONTENTS\r\n");
}

}  // namespace
