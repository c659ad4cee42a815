// Colours and the mouse capability read from terminfo entries that every Debian system has.
#include "platform/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// The test points TERM at a named terminfo entry, reads the capabilities from it and compares
// colours, mouse and escape sequences. TERM belongs to the whole process, so it is saved before
// each test and put back afterwards. For needs the descriptor that SetUp opens and TearDown
// closes.
class TerminalCapabilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* t = std::getenv("TERM")) saved_term_ = t;
    null_fd_ = open("/dev/null", O_WRONLY);
  }
  void TearDown() override {
    // An empty saved value stands for a variable that was not set, so it is removed again.
    if (saved_term_.empty()) unsetenv("TERM");
    else setenv("TERM", saved_term_.c_str(), 1);
    close(null_fd_);
  }
  TerminalCapabilities For(const char* term) {
    setenv("TERM", term, 1);
    return TerminalCapabilities::FromTerminfo(null_fd_);
  }
  std::string saved_term_;
  int null_fd_ = -1;
};

TEST_F(TerminalCapabilitiesTest, EntriesGiveTheirColoursAndMouse) {
  struct Case {
    const char* term;
    int colours;
    bool mouse;
    const char* red;
    const char* bright_red;
  };
  // Index 9 is red (1) plus 8 for bright, and stays empty with eight colours. An unknown name
  // still gives eight colours, without a mouse.
  const Case cases[] = {
      {"xterm-256color", 256, true, "\x1b[31m", "\x1b[91m"},
      {"linux", 8, true, "\x1b[31m", ""},  // the console reports X10 mouse events through gpm
      {"no-such-terminal", 8, false, "\x1b[31m", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const TerminalCapabilities caps = For(c.term);
    EXPECT_EQ(caps.colours, c.colours);
    EXPECT_EQ(caps.mouse, c.mouse);
    EXPECT_EQ(caps.foreground[1], c.red);
    EXPECT_EQ(caps.foreground[9], c.bright_red);
  }
}

}  // namespace
}  // namespace platform
