// The terminal's modes, input and output over the process's standard input and output.
#include "platform/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/terminal_signals.h"

namespace platform {

namespace {

// How long the rest of an escape sequence may take to arrive before a lone Escape is a key.
constexpr int kSequenceWaitMs = 50;
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(bool want_mouse) {
  const int in = STDIN_FILENO;
  const int out = STDOUT_FILENO;
  termios saved{};
  if (!isatty(in) || !isatty(out) || tcgetattr(in, &saved) != 0)
    throw TerminalUnavailable("this program needs a terminal, and its input or output is not one");
  TerminalCapabilities caps = TerminalCapabilities::FromTerminfo(out);
  const bool mouse = want_mouse && caps.mouse;
  std::unique_ptr<Terminal> t(new Terminal(in, out, saved, std::move(caps), mouse));
  return t;
}

Terminal::Terminal(int in, int out, termios saved, TerminalCapabilities capabilities, bool mouse)
    : in_(in), out_(out), saved_(saved), capabilities_(std::move(capabilities)), mouse_(mouse) {
  terminal_signals::Arm(in_, saved_, RestoreBytes());
  EnterRawMode();
  if (mouse_) Write(kMouseOn);
}

Terminal::~Terminal() { Restore(); }

std::string Terminal::RestoreBytes() const {
  std::string bytes = mouse_ ? kMouseOff : "";
  bytes += "\x1b[0m\x1b[?25h";
  return bytes;
}

void Terminal::EnterRawMode() {
  termios raw = saved_;
  raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_cflag = static_cast<tcflag_t>((raw.c_cflag & ~(CSIZE | PARENB)) | CS8);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_, TCSANOW, &raw);
}

bool Terminal::ResumeIfContinued() {
  if (restored_ || !terminal_signals::TakeContinued()) return false;
  EnterRawMode();
  if (mouse_) Write(kMouseOn);
  return true;
}

void Terminal::Restore() {
  if (restored_) return;
  restored_ = true;
  Write(RestoreBytes());
  // Input the program did not read (a late mouse report, keys typed at the end) is dropped with
  // the raw mode, so none of it reaches the shell that comes next.
  tcsetattr(in_, TCSAFLUSH, &saved_);
  terminal_signals::Disarm();
}

void Terminal::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(out_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that went away takes nothing more
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool Terminal::WaitForInput(std::chrono::nanoseconds wait) {
  if (pending_at_ < pending_.size()) return true;
  pollfd p{in_, POLLIN, 0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  const int r = poll(&p, 1, static_cast<int>(ms < 0 ? 0 : ms));
  return r > 0 && (p.revents & POLLIN);
}

std::optional<uint8_t> Terminal::Next(bool rest_of_sequence) {
  if (pending_at_ >= pending_.size()) {
    pending_.clear();
    pending_at_ = 0;
    if (!WaitForInput(std::chrono::milliseconds(rest_of_sequence ? kSequenceWaitMs : 0))) return std::nullopt;
    char buffer[512];
    const ssize_t n = read(in_, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    pending_.assign(buffer, static_cast<size_t>(n));
  }
  return static_cast<uint8_t>(pending_[pending_at_++]);
}

TerminalSize Terminal::Size() const {
  winsize w{};
  if (ioctl(out_, TIOCGWINSZ, &w) != 0 || w.ws_row == 0 || w.ws_col == 0) return TerminalSize{25, 80};
  return TerminalSize{w.ws_row, w.ws_col};
}

}  // namespace platform
