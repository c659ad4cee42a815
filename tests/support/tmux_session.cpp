// The tmux driver: every request is one run of the tmux client against the session's own socket.
#include "tests/support/tmux_session.h"

#include <cstdlib>
#include <thread>

#include "tests/support/host_files.h"
#include "tests/support/host_process.h"

namespace testing_support {

namespace {

// Runs a program in a detached tmux server of its own and controls it through separate runs of the
// tmux client. Send delivers bytes as keys and Screen captures the pane as lines of text. The
// waits poll: WaitUntil tests its condition, sleeps 20 ms and tests again, and a text check
// captures the screen afresh each time. The exit status arrives through a file that the pane's
// shell writes. Socket, configuration and status file lie in dir_, so it must outlast the server.
constexpr std::chrono::milliseconds kPollInterval{20};

// Hex bytes as send-keys -H takes them.
std::vector<std::string> HexBytes(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::vector<std::string> hex;
  // The loop variable is unsigned so that 0xC3 gives the indexes 12 and 3; a negative char would
  // index outside the digits.
  for (unsigned char b : bytes) hex.push_back({kDigits[b >> 4], kDigits[b & 15]});
  return hex;
}

std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
  // added and the quoting reopened: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const std::string& term,
                         const std::string& directory, int rows, int columns) {
  socket_ = dir_.path() + "/tmux.sock";
  // No status line (the pane is the whole window), the pane and its last screen stay after the
  // program ends, and no user configuration.
  const std::string config = dir_.Write("tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
  // The shell that runs the program writes its exit status: tmux's own record of a pane's status
  // can lag behind the pane's end.
  status_file_ = dir_.path() + "/status";
  std::string command = "env TERM=" + ShellQuoted(term);
  for (const std::string& a : argv) command += " " + ShellQuoted(a);
  // The rename puts the finished file in place in one step. WaitForExit takes the first non-empty
  // content as the answer, so it must not meet a partly written one.
  command += "; echo $? >" + ShellQuoted(status_file_ + ".tmp") + " && mv " + ShellQuoted(status_file_ + ".tmp") + " " +
             ShellQuoted(status_file_);
  // With -d no client attaches, so -x and -y supply the size that a client's window would
  // otherwise give.
  const ProcessRun run = RunProcess({"tmux", "-S", socket_, "-f", config, "new-session", "-d", "-s", "t", "-x",
                                     std::to_string(columns), "-y", std::to_string(rows), "-c", directory, command});
  // Success here says that tmux made the session, not that the program could be run; that shows in
  // the status file.
  started_ = run.exit_status == 0;
}

TmuxSession::~TmuxSession() {
  // The pane stays after the program ends, which keeps the server running until it is told to
  // stop.
  if (started_) (void)Tmux({"kill-server"});
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
  return RunProcess(arguments).output;
}

void TmuxSession::Send(const std::string& bytes) {
  // With -H the arguments are byte values, so text such as "Enter" is not taken for a key name.
  std::vector<std::string> arguments = {"send-keys", "-t", "t", "-H"};
  for (std::string& h : HexBytes(bytes)) arguments.push_back(std::move(h));
  (void)Tmux(arguments);
}

std::vector<std::string> TmuxSession::Screen() {
  const std::string text = Tmux({"capture-pane", "-p", "-t", "t"});
  std::vector<std::string> rows;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    // Text after the last line feed still becomes a row, while a closing line feed adds no empty
    // one.
    rows.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return rows;
}

std::string TmuxSession::ScreenText() {
  std::string text;
  for (const std::string& row : Screen()) text += row + "\n";
  return text;
}

bool TmuxSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::WaitForTextGone(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ScreenText().find(text) == std::string::npos; }, timeout);
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  std::string status;
  // The condition keeps what it read, so after a successful wait status holds the number; a file
  // not yet there reads as empty and the wait goes on.
  if (!WaitUntil([&] { return !(status = ReadHostFile(status_file_)).empty(); }, timeout)) return std::nullopt;
  return std::atoi(status.c_str());
}

std::string TmuxSession::PaneFormat(const std::string& format) {
  std::string value = Tmux({"display-message", "-p", "-t", "t", format});
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

}  // namespace testing_support
