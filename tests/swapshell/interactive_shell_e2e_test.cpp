// A real interactive shell started through COMMAND.COM by the swapping shell in tmux: EXIT (in
// any case) ends it, and so does the idle time-out; the terminal is sane afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace swapshell {
namespace {

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

class InteractiveShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
    socket = "tarn-shell-" + std::to_string(::getpid());
    // A copy of the command interpreter under a short path, as an installed program directory
    // would hold it.
    std::filesystem::copy_file(COMMAND_COM_PATH, dir.path() + "/COMMAND.COM");
    dir.Write("home/.bashrc", "PS1='tarn$ '\n");
  }
  void TearDown() override {
    if (!socket.empty()) std::system(("tmux -L " + socket + " kill-server >/dev/null 2>&1").c_str());
  }

  void Start(int ticks) {
    std::string script = dir.Write("run.sh",
                                   "cd '" + dir.path() + "'\n"
                                   "HOME='" + dir.path() + "/home' SHELL=/bin/bash '" + SHELL_RUNNER_PATH +
                                       "' '" + dir.path() + "/COMMAND.COM' " + std::to_string(ticks) + "\n"
                                   "echo \"RUNNER_EXIT=$?\"\n"
                                   "stty -a > '" + dir.path() + "/stty.txt'\n"
                                   "sleep 60\n");
    std::string command = "tmux -L " + socket + " -f /dev/null new-session -d -x 80 -y 25 'bash " + script + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string Pane() { return Capture("tmux -L " + socket + " capture-pane -p"); }
  bool WaitForPane(const std::string& text, int seconds = 15) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Types text and Enter a few keys at a time, as a person would: the BIOS buffer holds 15 keys.
  void Type(const std::string& text) {
    for (size_t i = 0; i < text.size(); i += 6) {
      std::system(("tmux -L " + socket + " send-keys -t 0 -l '" + text.substr(i, 6) + "'").c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::system(("tmux -L " + socket + " send-keys -t 0 Enter").c_str());
  }
  std::string Stty() {
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(dir.path() + "/stty.txt");
      std::stringstream s;
      s << in.rdbuf();
      if (s.str().find("icanon") != std::string::npos) return s.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }
  void ExpectSaneTerminal() {
    std::string modes = Stty();
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-isig"), std::string::npos) << modes;
  }

  testing_support::TempDir dir;
  std::string socket;
};

TEST_F(InteractiveShellTest, ExitTypedInUpperCaseEndsTheShell) {
  Start(20000);
  ASSERT_TRUE(WaitForPane("tarn$")) << Pane();
  EXPECT_TRUE(WaitForPane("Type EXIT and press Enter to return")) << Pane();
  Type("echo hello-from-the-shell");
  // The echoed line, not the typed command.
  ASSERT_TRUE(WaitForPane("\nhello-from-the-shell\n")) << Pane();
  // The reserved lines stay at the bottom while the shell works above them.
  std::string pane = Pane();
  EXPECT_NE(pane.find("\nType EXIT and press Enter to return, or wait 90 seconds."), std::string::npos) << pane;
  size_t last_line = pane.find_last_not_of('\n');
  EXPECT_EQ(pane.rfind("Type EXIT"), pane.rfind('\n', last_line) + 1) << pane;
  Type("EXIT");
  ASSERT_TRUE(WaitForPane("RUNNER_EXIT=0")) << Pane();
  ExpectSaneTerminal();
}

TEST_F(InteractiveShellTest, IdleTimeOutEndsTheShell) {
  Start(40);
  ASSERT_TRUE(WaitForPane("tarn$")) << Pane();
  ASSERT_TRUE(WaitForPane("RUNNER_EXIT=5", 20)) << Pane();
  ExpectSaneTerminal();
}

}  // namespace
}  // namespace swapshell
