// A real program in a detached tmux session of a fixed size, with the terminal type that the
// program is told it runs on: keys go in as the bytes that terminal sends (send-keys), the screen
// comes back as tmux shows it (capture-pane). Each session has a server of its own.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testing_support {

class TmuxSession {
 public:
  static constexpr std::chrono::milliseconds kDefaultWait{15000};

  // Starts argv (absolute program path first) with TERM=term in the directory given, on a pane of
  // rows x columns.
  TmuxSession(const std::vector<std::string>& argv, const std::string& term, const std::string& directory,
              int rows = 25, int columns = 80);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Whether the server and its session started.
  bool started() const { return started_; }

  // The bytes as the terminal would send them for keys typed.
  void Send(const std::string& bytes);

  // The pane's rows as text (UTF-8, trailing blanks removed by tmux).
  std::vector<std::string> Screen();
  std::string ScreenText();

  // Polls until done() holds or the time is up.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kDefaultWait);
  // Polls the pane until the text shows (or stops showing) or the time is up.
  bool WaitForText(const std::string& text, std::chrono::milliseconds timeout = kDefaultWait);
  bool WaitForTextGone(const std::string& text, std::chrono::milliseconds timeout = kDefaultWait);
  // The program's exit status once it has ended; nothing on time-out.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kDefaultWait);

  // A format of the pane (tmux's #{...} variables), e.g. whether the program asked for mouse reports.
  std::string PaneFormat(const std::string& format);

 private:
  std::string Tmux(std::vector<std::string> arguments);

  TempDir dir_;
  std::string socket_;
  std::string status_file_;
  bool started_ = false;
};

}  // namespace testing_support
