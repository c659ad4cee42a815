// The real TARSYS.EXE and TARNIVO.EXE on a pty: a line of a subroutine is changed and F2 saves
// the project, so the module file holds the change and nothing else changed; F10 translates the
// project into its directory; F9 checks a module with a fault and F7 shows the report.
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

// The line a save puts before each SUB, in place of the blank line the source has there. The
// translated module keeps it too, so both expected texts below are built with it.
const std::string kSeparator(76, ' ');

class SaveTranslateE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
    src = dir.path() + "/SRC";
    fs::create_directories(src);
    testing_support::WriteHostFile(src + "/MAIN.TPS",
          "; MAIN\r\nCALL Bye\r\n\r\nSUB Greet\r\n  PRINTLN \"HELLO\"\r\nEND SUB\r\n\r\nSUB Bye\r\nEND SUB\r\n");
    // No SUB and no CALL in here, so the save and the translation must both give these bytes back
    // unchanged. The parenthesis left open is the one error that F9 has to count.
    other = "PRINTLN (\"FAULT\"\r\n";
    testing_support::WriteHostFile(src + "/OTHER.TPS", other);
    // canonical() fails on a path that does not exist, so the directory has to be made before
    // this.
    const std::string dos_src = testing_support::HostToDosPath(fs::canonical(src).string());
    testing_support::WriteHostFile(src + "/TWO.PRJ", dos_src + "\\MAIN.TPS\r\n" + dos_src + "\\OTHER.TPS\r\n");
  }

  // WhereOnScreen looks only at the screen as it is now, hence the wait first. The extra column
  // puts the caret before the second character of the text, not the first.
  void ClickOn(const std::string& text) {
    ASSERT_TRUE(session->WaitForText(text)) << text << "\n" << Screen();
    const auto at = testing_support::WhereOnScreen(session->screen(), text);
    ASSERT_TRUE(at.has_value()) << text;
    session->Click(at->first, at->second + 1);
  }

  std::string Screen() const {
    std::string text;
    for (int r = 0; r < 25; ++r) text += session->screen().RowText(r) + "\n";
    return text;
  }

  // Members are destroyed in reverse order, so the session goes before the directory its programs
  // run in.
  testing_support::TempDir dir;
  std::string prog, src, other;
  std::unique_ptr<testing_support::PtySession> session;
};

TEST_F(SaveTranslateE2e, ChangeSaveTranslateAndCheck) {
  session = std::make_unique<testing_support::PtySession>(
      std::vector<std::string>{prog + "/TARSYS.EXE", src + "/TWO.PRJ"}, std::vector<std::string>{}, prog);
  ASSERT_TRUE(session->WaitForText("OTHER.TPS", std::chrono::seconds(30))) << session->transcript();

  ClickOn("Greet");
  ASSERT_TRUE(session->WaitForText("PRINTLN \"HELLO\""));
  ClickOn("HELLO");
  // In the line with two leading blanks, PRINTLN takes columns 3 to 9, the quote is 11, H is 12
  // and E is 13. Waiting for the caret there makes sure that the click has been handled before the
  // keys are sent, so ZQX lands between H and E.
  ASSERT_TRUE(session->WaitForText("ROW: 2 COL: 13")) << Screen();
  session->Send("ZQX");
  ASSERT_TRUE(session->WaitForText("HZQXELLO"));

  session->Send("\x1bOQ");  // F2: Save Project
  const std::string saved = "; MAIN\r\nCALL Bye\r\n" + kSeparator + "\r\nSUB Greet\r\n  PRINTLN \"HZQXELLO\"\r\nEND SUB\r\n" +
                            kSeparator + "\r\nSUB Bye\r\nEND SUB\r\n";
  // The save replaces each module by a rename, so both are read once the save has written both.
  ASSERT_TRUE(session->WaitFor([&](const auto&) {
    return testing_support::ReadHostFile(src + "/MAIN.TPS") == saved && testing_support::ReadHostFile(src + "/OTHER.TPS") == other;
  })) << testing_support::ReadHostFile(src + "/MAIN.TPS") << "\n" << testing_support::ReadHostFile(src + "/OTHER.TPS");

  session->Send("\x1b[21~");  // F10: Translate
  // The question comes even right after F2 has saved. No leads on to the next question and does
  // not cancel the translation.
  ASSERT_TRUE(session->WaitForText("Save, before Translating?")) << Screen();
  session->Send("n");
  ASSERT_TRUE(session->WaitForText("automatic Translation?")) << Screen();
  session->Send("y");
  // CALL becomes GOSUB, SUB a label and END SUB a RETURN, with _SUB added to each name. The output
  // directory is named after the project, TWO; the first module becomes a .PPS and the second an
  // .INC.
  const std::string pps = "; MAIN\r\nGOSUB Bye_SUB\r\n" + kSeparator + "\r\n:Greet_SUB\r\n  PRINTLN \"HZQXELLO\"\r\nRETURN\r\n" +
                          kSeparator + "\r\n:Bye_SUB\r\nRETURN\r\n";
  ASSERT_TRUE(session->WaitFor([&](const auto&) {
    return testing_support::ReadHostFile(src + "/TWO/MAIN.PPS") == pps && testing_support::ReadHostFile(src + "/TWO/OTHER.INC") == other;
  })) << Screen() << testing_support::ReadHostFile(src + "/TWO/MAIN.PPS");

  ClickOn("OTHER.TPS");
  ASSERT_TRUE(session->WaitForText("FAULT"));
  session->Send("\x1b[20~");  // F9: Syntax Check
  ASSERT_TRUE(session->WaitForText("has found and documented 1 Error")) << Screen();
  session->Send("\r");
  session->Send("\x1b[18~");  // F7: Show Clipboard
  ASSERT_TRUE(session->WaitForText("Count Mismatch. 1")) << Screen();
  // 18 bytes: PRINTLN 7, blank 1, parenthesis 1, the quoted FAULT 7, CR and LF 2.
  ASSERT_TRUE(session->WaitForText("OTHER.TPS  File Size: 18"));

  session->Send("\x1b" "f");
  ASSERT_TRUE(session->WaitForText("Exit"));
  session->Send("x");
  ASSERT_TRUE(session->WaitForText("Save, before Quitting?")) << Screen();
  session->Send("n");
  const auto status = session->WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value());
  // Neither the translation nor Exit answered No may alter what F2 wrote.
  EXPECT_EQ(testing_support::ReadHostFile(src + "/MAIN.TPS"), saved);
  for (const char* gone : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP"}) EXPECT_FALSE(fs::exists(prog + "/" + gone)) << gone;
}

}  // namespace
