// The end-to-end test driver: a real program on a pseudo-terminal of 80 x 25 whose output a
// terminal emulator keeps as a screen. Tests send keys and mouse clicks, wait for text, read the
// cells with their colours, and look at the modes the program leaves behind.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/virtual_terminal.h"

namespace testing_support {

class PtySession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultWait{10000};

  // Starts argv[0] with the arguments, TERM=xterm-256color plus the extra environment entries,
  // in the directory given (the current one when empty).
  explicit PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env = {},
                      const std::string& directory = {}, int rows = 25, int columns = 80);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(const std::string& bytes);
  // A key as the terminal sends it (the key table of the presenter).
  void SendKey(uint16_t key_word, uint8_t modifiers = 0);
  // A button (0 left, 1 middle, 2 right) going down or up over a cell, as an SGR report; a click
  // is both. Motion without a button moves the pointer.
  void MouseButton(int row, int column, int button, bool down);
  void Click(int row, int column, int button = 0);
  void MouseMove(int row, int column);
  // The terminal window changes its size (the program gets SIGWINCH).
  void Resize(int rows, int columns);
  // Sends the program a signal.
  void Signal(int signal_number);

  // Reads output until the condition holds or the time is up; false on time-out or exit.
  bool WaitFor(const std::function<bool(const VirtualTerminal&)>& condition,
               std::chrono::milliseconds timeout = kDefaultWait);
  bool WaitForText(const std::string& utf8, std::chrono::milliseconds timeout = kDefaultWait);
  // Reads output until the program has ended; its exit status, or nothing on time-out.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultWait);

  const VirtualTerminal& screen() const { return term_; }
  // The pseudo-terminal's modes as the program set or left them.
  termios Modes() const;
  // Everything the program wrote, for failure messages.
  const std::string& transcript() const { return transcript_; }

 private:
  // Reads what is there within the wait; false once the program's side is closed.
  bool Pump(std::chrono::milliseconds wait);
  void Reap(bool block);

  int master_ = -1;
  pid_t pid_ = -1;
  bool output_closed_ = false;
  std::optional<int> status_;
  VirtualTerminal term_;
  std::string transcript_;
};

}  // namespace testing_support
