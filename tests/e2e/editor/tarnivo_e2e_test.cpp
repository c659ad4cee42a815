// The real TARSYS.EXE and TARNIVO.EXE from a temporary program directory on a pty: a project of
// two modules is loaded and handed over, a subroutine is chosen and typed into, an item of about
// 200 KB is paged from its first line to its last and back, the attributes message is opened and
// Exit is answered No: the module files are as they were and no work file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class TarnivoE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
    const std::string src = dir.path() + "/SRC";
    fs::create_directories(src);
    small = "PRINTLN \"MAIN\"\r\n\r\nSUB Greet()\r\n  PRINTLN \"HELLO\"\r\nEND SUB\r\n";
    big = "FIRST LINE OF BIG\r\n";
    for (int i = 1; big.size() < 200 * 1024; ++i) big += "line " + std::to_string(i) + " of the big module, with some text after it\r\n";
    big += "LAST LINE OF BIG\r\n";
    testing_support::WriteHostFile(src + "/MAIN.TPS", small);
    testing_support::WriteHostFile(src + "/BIG.TPS", big);
    const std::string dos_src = testing_support::HostToDosPath(fs::canonical(src).string());
    testing_support::WriteHostFile(src + "/TWO.PRJ", dos_src + "\\MAIN.TPS\r\n" + dos_src + "\\BIG.TPS\r\n");
    project = src + "/TWO.PRJ";
    main_path = src + "/MAIN.TPS";
    big_path = src + "/BIG.TPS";
  }

  // Waits for the text and clicks on its first character.
  void ClickOn(const std::string& text) {
    ASSERT_TRUE(session->WaitForText(text)) << text;
    const auto at = testing_support::WhereOnScreen(session->screen(), text);
    ASSERT_TRUE(at.has_value()) << text;
    session->Click(at->first, at->second + 1);
  }

  testing_support::TempDir dir;
  std::string prog, project, main_path, big_path, small, big;
  std::unique_ptr<testing_support::PtySession> session;
};

TEST_F(TarnivoE2e, LoadEditPageAndExitWithoutSaving) {
  session = std::make_unique<testing_support::PtySession>(std::vector<std::string>{prog + "/TARSYS.EXE", project},
                                                          std::vector<std::string>{}, prog);
  ASSERT_TRUE(session->WaitForText("BIG.TPS", std::chrono::seconds(30))) << session->transcript();
  ASSERT_TRUE(session->WaitForText("Greet()"));
  ASSERT_TRUE(session->WaitForText("PRINTLN \"MAIN\""));

  // The subroutine, then typing into it.
  ClickOn("Greet()");
  ASSERT_TRUE(session->WaitForText("END SUB"));
  ClickOn("END SUB");
  // The click has reached the edit box when the caret status shows its line.
  ASSERT_TRUE(session->WaitForText("ROW: 3 COL: 2"));
  session->Send("ZQX");
  ASSERT_TRUE(session->WaitForText("ZQX"));

  // The big module: first line to last and back.
  ClickOn("BIG.TPS");
  ASSERT_TRUE(session->WaitForText("FIRST LINE OF BIG"));
  ClickOn("FIRST LINE OF BIG");
  ASSERT_TRUE(session->WaitForText("ROW: 1 COL: 2"));
  for (int i = 0; i < 2; ++i) session->Send("\x1b[1;5F");  // Ctrl+End: the window's end, then the item's
  ASSERT_TRUE(session->WaitForText("LAST LINE OF BIG")) << session->screen().RowText(3);
  for (int i = 0; i < 2; ++i) session->Send("\x1b[1;5H");  // Ctrl+Home
  ASSERT_TRUE(session->WaitForText("FIRST LINE OF BIG"));

  // The attributes message, by a click on the menu-bar title.
  ClickOn("[ C:");
  ASSERT_TRUE(session->WaitForText("This Information was updated"));
  ASSERT_TRUE(session->WaitForText("2 Modules and 1 Subroutine..."));
  session->Send("\r");

  // File > Exit, and No at the save question.
  session->Send("\x1b" "f");
  ASSERT_TRUE(session->WaitForText("Exit"));
  session->Send("x");
  ASSERT_TRUE(session->WaitForText("Save, before Quitting?"));
  session->Send("n");
  const auto status = session->WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);

  EXPECT_EQ(testing_support::ReadHostFile(main_path), small);
  EXPECT_EQ(testing_support::ReadHostFile(big_path), big);
  for (const char* gone : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP"}) EXPECT_FALSE(fs::exists(prog + "/" + gone)) << gone;
  ASSERT_TRUE(fs::exists(prog + "/BLOCKS"));
  EXPECT_TRUE(fs::is_empty(prog + "/BLOCKS"));
}

}  // namespace
