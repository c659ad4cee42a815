// The one owner of the real terminal: its modes, its input bytes, its size and what is written
// to it. Everything else sees it through this class; tests have no terminal at all.
#pragma once

#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/terminal/byte_source.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_capabilities.h"

namespace platform {

// A real run without a terminal: the program says so on its error output and ends.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal : public ByteSource {
 public:
  // Takes standard input and output, which must be a terminal; raw input, no echo, no signal
  // keys (Ctrl+C and Ctrl+Z become keys), mouse reports on when asked and the terminal has them.
  static std::unique_ptr<Terminal> Open(bool want_mouse);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Write(std::string_view bytes);
  // Waits at most that long for input; true when there is some.
  bool WaitForInput(std::chrono::nanoseconds wait);
  std::optional<uint8_t> Next(bool rest_of_sequence) override;
  TerminalSize Size() const;
  const TerminalCapabilities& capabilities() const { return capabilities_; }
  bool mouse_reporting() const { return mouse_; }

  // Back to raw mode after the process was stopped and continued; true when that happened.
  bool ResumeIfContinued();
  // Gives the terminal back as it was found: modes, mouse reports off, default colours, cursor
  // shown. What is on the screen stays. Idempotent; the destructor calls it.
  void Restore();

 private:
  Terminal(int in, int out, termios saved, TerminalCapabilities capabilities, bool mouse);
  void EnterRawMode();
  std::string RestoreBytes() const;

  int in_;
  int out_;
  termios saved_;
  TerminalCapabilities capabilities_;
  bool mouse_;
  bool restored_ = false;
  std::string pending_;
  size_t pending_at_ = 0;
};

}  // namespace platform
