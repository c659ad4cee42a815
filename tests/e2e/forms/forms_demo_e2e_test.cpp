// The demonstration form in a real terminal: tmux runs it in a window of 80 x 25; keys and a
// mouse click go in through tmux, and the screen comes back from tmux's own copy of the pane.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  return out;
}

class FormsDemoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    session_ = "formsdemo" + std::to_string(getpid());
    socket_ = "-L " + session_;
    std::string start = "tmux " + socket_ + " -f /dev/null new-session -d -s " + session_ +
                        " -x 80 -y 25 'TERM=xterm-256color " + std::string(TARN_DEMO_PATH) +
                        "; sleep 30'";
    ASSERT_EQ(std::system(start.c_str()), 0);
    Tmux("set-option -g status off");
    ASSERT_TRUE(WaitFor("FORMS DEMO")) << Screen();
  }
  void TearDown() override {
    if (!session_.empty()) Tmux("kill-server");
  }

  void Tmux(const std::string& args) { Shell("tmux " + socket_ + " " + args + " 2>&1"); }
  void Keys(const std::string& keys) { Tmux("send-keys -t " + session_ + " " + keys); }
  // A left click on a screen cell (0-based) as an SGR mouse report.
  void Click(int row, int col) {
    char report[128];
    std::snprintf(report, sizeof report, "\\033[<0;%d;%dM\\033[<0;%d;%dm", col + 1, row + 1, col + 1, row + 1);
    Tmux(std::string("send-keys -t ") + session_ + " -l \"$(printf '" + report + "')\"");
  }
  std::string Screen() { return Shell("tmux " + socket_ + " capture-pane -p -t " + session_); }
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string session_, socket_;
};

TEST_F(FormsDemoInTmux, KeysAndAClickDriveTheFormAndItsScreenReadsBack) {
  Keys("-l 'Ada'");
  Keys("Tab Down Down");  // into the list: the first entry, then the second
  ASSERT_TRUE(WaitFor("Colour: Green")) << Screen();
  // A click on the check box inside the frame: frame at client (24, 4), screen (25, 6) with
  // the menu bar; its inner area starts at (26, 7), the box one row down.
  Click(8, 27);
  ASSERT_TRUE(WaitFor("Loud is on")) << Screen();
  Keys("M-s");  // Alt+S: the Show button
  ASSERT_TRUE(WaitFor("Name: Ada")) << Screen();
  std::string box = Screen();
  EXPECT_NE(box.find("DEMO"), std::string::npos);
  EXPECT_NE(box.find("Colour: Green"), std::string::npos);
  EXPECT_NE(box.find("Loud"), std::string::npos);
  EXPECT_NE(box.find("[ OK ]  [ Cancel ]"), std::string::npos);
  Keys("Escape");
  ASSERT_TRUE(WaitFor("Answer: Cancel")) << Screen();
  EXPECT_EQ(Screen().find("[ OK ]  [ Cancel ]"), std::string::npos) << "the box put back what it covered";
  Keys("M-x");  // Alt+X: the Exit button unloads the form and the program ends
  for (int i = 0; i < 100 && Shell("tmux " + socket_ + " list-panes -t " + session_ + " -F '#{pane_current_command}'").find("sleep") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(WaitFor("FORMS DEMO ENDED")) << Screen();
  std::string last = Screen();
  EXPECT_EQ(last.find("Colour: Green"), std::string::npos) << "the form is gone";
  EXPECT_NE(last.find("\u2591\u2591\u2591"), std::string::npos) << "the desktop's fill character 176 shows";
}

}  // namespace
