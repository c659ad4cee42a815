// The real TARSYS.EXE and TARNIVO.EXE on a pty, ended by SIGTERM or SIGHUP (the terminal closed)
// at different points: while the user edits, while a question waits, right after Save Project
// started. The terminal comes back sane (echo, canonical mode, signal keys, cursor shown, mouse
// reports off) and the module file holds either its old bytes or the whole save, never a part.
#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kModule =
    "; MAIN\r\nCALL Bye\r\n\r\nSUB Greet\r\n  PRINTLN \"HELLO\"\r\nEND SUB\r\n\r\nSUB Bye\r\nEND SUB\r\n";
const std::string kSeparator(76, ' ');
// The module after "ZQX" typed before the "E" of HELLO and a whole Save Project.
const std::string kSaved = "; MAIN\r\nCALL Bye\r\n" + kSeparator + "\r\nSUB Greet\r\n  PRINTLN \"HZQXELLO\"\r\nEND SUB\r\n" +
                           kSeparator + "\r\nSUB Bye\r\nEND SUB\r\n";

enum class Moment { kLoading, kEditing, kQuestion, kSaving };

struct Case {
  const char* name;
  int signal_number;
  Moment moment;
};

class SignalExitE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
    module = prog + "/MAIN.TPS";
    std::ofstream(module, std::ios::binary) << kModule;
  }

  void ClickOn(testing_support::PtySession& session, const std::string& text) {
    ASSERT_TRUE(session.WaitForText(text)) << text;
    for (int row = 0; row < session.screen().rows(); ++row) {
      const std::string line = session.screen().RowText(row);
      const size_t at = line.find(text);
      if (at == std::string::npos) continue;
      int column = 0;
      for (size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
      session.Click(row, column + 1);
      return;
    }
  }

  // Drives the session to the moment; the signal follows at once.
  void ReachMoment(testing_support::PtySession& session, Moment moment) {
    if (moment == Moment::kLoading) return;
    ASSERT_TRUE(session.WaitForText("Greet", std::chrono::seconds(30))) << session.transcript();
    ClickOn(session, "Greet");
    ASSERT_TRUE(session.WaitForText("PRINTLN \"HELLO\""));
    ClickOn(session, "HELLO");
    ASSERT_TRUE(session.WaitForText("ROW: 2 COL: 13"));
    session.Send("ZQX");
    ASSERT_TRUE(session.WaitForText("HZQXELLO"));
    if (moment == Moment::kQuestion) {
      session.Send("\x1b" "f");
      ASSERT_TRUE(session.WaitForText("Exit"));
      session.Send("x");
      ASSERT_TRUE(session.WaitForText("Save, before Quitting?"));
    } else if (moment == Moment::kSaving) {
      session.Send("\x1bOQ");  // F2: Save Project, the signal on its heels
    }
  }

  testing_support::TempDir dir;
  std::string prog, module;
};

TEST_F(SignalExitE2e, TermAndHangUpRestoreTheTerminalAndLeaveNoHalfWrittenModule) {
  const Case cases[] = {
      {"SIGTERM while loading", SIGTERM, Moment::kLoading},
      {"SIGTERM while editing", SIGTERM, Moment::kEditing},
      {"SIGHUP while editing", SIGHUP, Moment::kEditing},
      {"SIGHUP at a question", SIGHUP, Moment::kQuestion},
      {"SIGTERM at a question", SIGTERM, Moment::kQuestion},
      {"SIGTERM right after Save Project", SIGTERM, Moment::kSaving},
      {"SIGHUP right after Save Project", SIGHUP, Moment::kSaving},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(module, std::ios::binary) << kModule;
    for (const char* work : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT"}) fs::remove(prog + "/" + work);
    fs::remove_all(prog + "/TEMP");
    testing_support::PtySession session({prog + "/TARSYS.EXE", module}, {}, prog);
    ReachMoment(session, c.moment);
    if (HasFatalFailure()) return;
    session.Signal(c.signal_number);
    const std::optional<int> status = session.WaitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << session.transcript();
    EXPECT_EQ(*status, 128 + c.signal_number);
    const termios modes = session.Modes();
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ISIG);
    EXPECT_TRUE(session.screen().cursor_visible());
    EXPECT_EQ(session.screen().mouse_mode(), 0);
    const std::string bytes = testing_support::ReadHostFile(module);
    EXPECT_TRUE(bytes == kModule || (c.moment == Moment::kSaving && bytes == kSaved)) << bytes;
  }
}

}  // namespace
