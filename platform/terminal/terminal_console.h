// A machine's screen, keyboard and mouse on the real terminal. At every poll point the terminal's
// input becomes key strokes at the keyboard controller and mouse driver reports, and the
// displayed page is drawn where it changed; the timer's idle wait wakes on terminal input. A
// machine without a console is headless.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/terminal/input_parser.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal.h"

namespace platform {

class Machine;

class TerminalConsole {
 public:
  // Takes the process's terminal for the machine. Throws TerminalUnavailable without one.
  static std::unique_ptr<TerminalConsole> Attach(Machine& machine);
  TerminalConsole(Machine& machine, std::unique_ptr<Terminal> terminal);
  ~TerminalConsole();
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Input now, and the screen when it is due.
  void Service();
  // Draws the last screen and gives the terminal back as it was found, leaving the screen as
  // it is: at the end of a run and before a program replaces itself with another. The machine
  // is headless afterwards. Idempotent.
  void Release();

 private:
  struct Link;
  void ReadInput();
  void Present(bool now);

  Machine& machine_;
  std::unique_ptr<Terminal> terminal_;
  ScreenRenderer renderer_;
  InputParser parser_;
  // The poll hook and the idle wait reach the console through this link, which a released
  // console cuts, since the machine keeps its hooks for its whole life.
  std::shared_ptr<Link> link_;
  std::chrono::steady_clock::time_point last_present_{};
  TerminalSize last_size_{};
};

// For ProgramHostOptions::attach_terminal: attaches a console to the machine and returns what
// releases it. Throws TerminalUnavailable without a terminal.
std::function<void()> AttachTerminal(Machine& machine);

}  // namespace platform
