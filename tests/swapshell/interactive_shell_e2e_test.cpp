// A real interactive shell started through COMMAND.COM by the swapping shell on the shared pty
// driver: EXIT (in any case) ends it, and so does the idle time-out; the terminal is sane
// afterwards.
#include <gtest/gtest.h>
#include <termios.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace swapshell {
namespace {

class InteractiveShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the command interpreter under a short path, as an installed program directory
    // would hold it.
    std::filesystem::copy_file(COMMAND_COM_PATH, dir.path() + "/COMMAND.COM");
    dir.Write("home/.bashrc", "PS1='tarn$ '\n");
  }

  void Start(int ticks) {
    session = std::make_unique<testing_support::PtySession>(
        std::vector<std::string>{SHELL_RUNNER_PATH, dir.path() + "/COMMAND.COM", std::to_string(ticks)},
        std::vector<std::string>{"HOME=" + dir.path() + "/home", "SHELL=/bin/bash"}, dir.path());
  }
  std::string Screen() const {
    std::string text;
    for (int r = 0; r < 25; ++r) text += session->screen().RowText(r) + "\n";
    return text;
  }
  // Types text a few keys at a time, as a person would (the BIOS buffer holds 15 keys): each
  // part is sent once the shell has echoed the one before; then Enter.
  void Type(const std::string& text) {
    for (size_t i = 0; i < text.size(); i += 6) {
      session->Send(text.substr(i, 6));
      const std::string typed = "tarn$ " + text.substr(0, i + 6);
      ASSERT_TRUE(session->WaitForText(typed)) << Screen();
    }
    session->Send("\r");
  }
  void ExpectSaneTerminal() {
    const termios modes = session->Modes();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ISIG);
  }

  testing_support::TempDir dir;
  std::unique_ptr<testing_support::PtySession> session;
};

TEST_F(InteractiveShellTest, ExitTypedInUpperCaseEndsTheShell) {
  Start(20000);
  ASSERT_TRUE(session->WaitForText("tarn$")) << Screen();
  EXPECT_TRUE(session->WaitForText("Type EXIT and press Enter to return")) << Screen();
  Type("echo hello-from-the-shell");
  // The echoed line below the typed command.
  ASSERT_TRUE(session->WaitFor([](const testing_support::VirtualTerminal& t) {
    for (int r = 0; r < 25; ++r)
      if (t.RowText(r).rfind("hello-from-the-shell", 0) == 0) return true;
    return false;
  })) << Screen();
  // The reserved lines stay at the bottom while the shell works above them.
  EXPECT_EQ(session->screen().RowText(24).rfind("Type EXIT and press Enter to return, or wait 90 seconds.", 0), 0u)
      << Screen();
  Type("EXIT");
  const std::optional<int> status = session->WaitForExit();
  ASSERT_TRUE(status.has_value()) << Screen();
  EXPECT_EQ(*status, 0);
  ExpectSaneTerminal();
}

TEST_F(InteractiveShellTest, IdleTimeOutEndsTheShell) {
  Start(40);
  ASSERT_TRUE(session->WaitForText("tarn$")) << Screen();
  const std::optional<int> status = session->WaitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << Screen();
  EXPECT_EQ(*status, 5);
  ExpectSaneTerminal();
}

}  // namespace
}  // namespace swapshell
