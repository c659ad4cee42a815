// The real TARSYS.EXE and TARNIVO.EXE on a pty: a module of about 200 KB loaded, a character
// typed at its start, paged through from its first line to its last and back, then Exit with
// No at the save question: the module file keeps its bytes and no work file is left.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 5000;

std::string Line(int n) {
  char text[48];
  std::snprintf(text, sizeof text, "; line %04d of the module text, paged", n);
  return text;
}

std::string Module() {
  std::string bytes;
  for (int i = 0; i < kLines; ++i) bytes += Line(i) + "\r\n";
  return bytes + "\r\nSUB DOIT()\r\n  PRINTLN \"HI\"\r\nEND SUB\r\n";
}

class PagingE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    fs::create_directories(prog);
    for (const char* name : {"TARSYS.EXE", "TARNIVO.EXE", "COMMAND.COM"}) {
      fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/" + name, prog + "/" + name);
    }
    std::ofstream(prog + "/BIG.TPS", std::ios::binary) << Module();
  }

  std::string Screen(const testing_support::PtySession& pty) {
    std::string all;
    for (int r = 0; r < 25; ++r) all += pty.screen().RowText(r) + "\n";
    return all;
  }
  // The caret row that the status line shows, or -1.
  static int Row(const testing_support::PtySession& pty) {
    for (int r = 0; r < 25; ++r) {
      const std::string text = pty.screen().RowText(r);
      const size_t at = text.find("ROW: ");
      if (at != std::string::npos) return std::atoi(text.c_str() + at + 5);
    }
    return -1;
  }
  // Sends the key until the line is on the screen; each key waits for the row to change.
  bool PageUntil(testing_support::PtySession& pty, const std::string& key, const std::string& line) {
    for (int presses = 0; presses < 1000; ++presses) {
      if (pty.screen().Contains(line)) return true;
      const int before = Row(pty);
      pty.Send(key);
      if (!pty.WaitFor([&](const testing_support::VirtualTerminal&) { return Row(pty) != before; })) return false;
    }
    return false;
  }

  testing_support::TempDir dir;
  std::string prog;
};

TEST_F(PagingE2e, PagingThroughA200KbItemAndBackLosesNothing) {
  const std::string original = testing_support::ReadHostFile(prog + "/BIG.TPS");
  testing_support::PtySession pty({prog + "/TARSYS.EXE", prog + "/BIG.TPS"}, {}, prog);
  ASSERT_TRUE(pty.WaitForText(Line(0))) << Screen(pty);
  ASSERT_TRUE(pty.WaitForText("ROW: 1 COL: 1")) << Screen(pty);
  pty.Send("X");
  ASSERT_TRUE(pty.WaitForText("X" + Line(0))) << Screen(pty);

  ASSERT_TRUE(PageUntil(pty, "\x1b[6~", Line(kLines - 1))) << Screen(pty);  // PgDn
  ASSERT_TRUE(PageUntil(pty, "\x1b[5~", "X" + Line(0))) << Screen(pty);     // PgUp
  EXPECT_TRUE(pty.WaitForText("ROW: 1 ")) << Screen(pty);

  pty.Send("\x1b" "f");  // Alt+F: the File menu
  ASSERT_TRUE(pty.WaitForText("Exit")) << Screen(pty);
  pty.Send("x");
  ASSERT_TRUE(pty.WaitForText("Save, before Quitting?")) << Screen(pty);
  pty.Send("n");
  ASSERT_TRUE(pty.WaitForExit().has_value()) << Screen(pty);

  EXPECT_EQ(testing_support::ReadHostFile(prog + "/BIG.TPS"), original);
  EXPECT_FALSE(fs::exists(prog + "/TEMP"));
  EXPECT_TRUE(fs::is_empty(prog + "/BLOCKS"));
  for (const char* name : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT"}) EXPECT_FALSE(fs::exists(prog + "/" + name)) << name;
}

}  // namespace
