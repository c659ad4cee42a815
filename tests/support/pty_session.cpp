// The pseudo-terminal driver: forkpty, a reader that feeds libvterm, and the child's reaping.
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/terminal/terminal_key_map.h"

namespace testing_support {

// Starts a program on a new pseudo-terminal and plays the terminal for it: output feeds term_,
// while keys, mouse reports and the emulator's replies go back through Send. Output is read only
// in Pump, which WaitFor and WaitForExit call on the caller's thread, so the screen takes in
// nothing new between waits. The master side is non-blocking so that Pump can drain what is there
// and return. Reap stores the exit status once; from then on the pid is neither signalled nor
// waited for, since the system may reuse it.
PtySession::PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                       const std::string& directory, int rows, int columns)
    : term_(rows, columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    for (const std::string& e : extra_env) putenv(const_cast<char*>(e.c_str()));
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    execv(args[0], args.data());
    // Status 127 means execv failed and 126 above means chdir failed. _exit leaves out the exit
    // handlers and buffered output that the child inherited from the test process.
    _exit(127);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (!status_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    // The blocking wait collects the killed child, so no zombie stays behind while further tests
    // run.
    Reap(true);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void PtySession::SendKey(uint16_t key_word, uint8_t modifiers) {
  Send(platform::TerminalBytesForKey(key_word, modifiers));
}

void PtySession::MouseButton(int row, int column, int button, bool down) {
  // SGR reports count cells from 1 and put the column first: the left button going down at row 4,
  // column 9 is ESC [<0;10;5M, and its release ends in "m".
  Send("\x1b[<" + std::to_string(button) + ";" + std::to_string(column + 1) + ";" + std::to_string(row + 1) +
       (down ? "M" : "m"));
}

void PtySession::Click(int row, int column, int button) {
  MouseButton(row, column, button, true);
  MouseButton(row, column, button, false);
}

void PtySession::MouseMove(int row, int column) {
  // 35 is the motion flag 32 plus 3, the code for no button.
  Send("\x1b[<35;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M");
}

void PtySession::Resize(int rows, int columns) {
  // The emulator changes first, so that what the program redraws after the signal lands on a
  // screen of the new size.
  term_.Resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::Signal(int signal_number) {
  if (!status_ && pid_ > 0) kill(pid_, signal_number);
}

bool PtySession::Pump(std::chrono::milliseconds wait) {
  if (output_closed_) return false;
  pollfd p{master_, POLLIN, 0};
  // A time-out still counts as open; the callers keep their own deadlines.
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      const std::string bytes(buffer, static_cast<size_t>(n));
      transcript_ += bytes;
      term_.Feed(bytes);
      const std::string replies = term_.TakeReplies();
      // The emulator's answers to the program's queries are sent at once, because the program may
      // wait for them before it draws further.
      if (!replies.empty()) Send(replies);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    // EIO: every holder of the program's side has closed it.
    output_closed_ = true;
    return false;
  }
}

bool PtySession::WaitFor(const std::function<bool(const VirtualTerminal&)>& condition,
                         std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    // Testing before looking at the clock means that even a zero timeout checks the present screen
    // once.
    if (condition(term_)) return true;
    if (Clock::now() >= end) return false;
    // The last Pump may have fed output before it met the close, so the condition gets one final
    // check.
    if (!Pump(std::chrono::milliseconds(20))) return condition(term_);
  }
}

bool PtySession::WaitForText(const std::string& utf8, std::chrono::milliseconds timeout) {
  return WaitFor([&](const VirtualTerminal& t) { return t.Contains(utf8); }, timeout);
}

void PtySession::Reap(bool block) {
  if (status_ || pid_ <= 0) return;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  // Death by a signal is reported the way shells do it: SIGKILL, signal 9, gives 128 + 9 = 137.
  if (r == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    // Output has to be read during the wait, since a program blocked on a full terminal buffer
    // could not reach its exit.
    const bool open = Pump(std::chrono::milliseconds(20));
    Reap(false);
    if (!status_) continue;
    // The program has ended: take what it wrote last (a program it left behind may keep the
    // terminal open, so the wait for the close is short).
    for (int i = 0; open && i < 10 && Pump(std::chrono::milliseconds(20));) ++i;
    break;
  }
  return status_;
}

termios PtySession::Modes() const {
  termios t{};
  tcgetattr(master_, &t);
  return t;
}

}  // namespace testing_support
