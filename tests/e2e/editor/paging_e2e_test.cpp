// The real TARSYS.EXE and TARNIVO.EXE on a pty: a module of about 200 KB loaded, a character
// typed at its start, paged through from its first line to its last and back, then Exit with
// No at the save question: the module file keeps its bytes and no work file is left.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/e2e_steps.h"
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
    testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
    std::ofstream(prog + "/BIG.TPS", std::ios::binary) << Module();
  }

  static std::string Screen(const testing_support::PtySession& pty) { return testing_support::ScreenText(pty.screen()); }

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

  ASSERT_TRUE(testing_support::PageUntil(pty, testing_support::term_keys::kPgDn, Line(kLines - 1))) << Screen(pty);
  ASSERT_TRUE(testing_support::PageUntil(pty, testing_support::term_keys::kPgUp, "X" + Line(0))) << Screen(pty);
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
