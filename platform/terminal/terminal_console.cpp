// The console's poll point work: input first, so a key typed reaches interrupt 09h, then the
// screen at most every few milliseconds.
#include "platform/terminal/terminal_console.h"

#include <thread>

#include "platform/clock/system_timer.h"
#include "platform/exec/child_programs.h"
#include "platform/keyboard/keyboard_bios.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/sound/speaker.h"
#include "platform/video/video_bios.h"

namespace platform {

namespace {
constexpr auto kPresentInterval = std::chrono::milliseconds(5);
}  // namespace

struct TerminalConsole::Link {
  TerminalConsole* console;
};

std::unique_ptr<TerminalConsole> TerminalConsole::Attach(Machine& machine) {
  return std::make_unique<TerminalConsole>(machine, Terminal::Open(machine.mouse().installed()));
}

TerminalConsole::TerminalConsole(Machine& machine, std::unique_ptr<Terminal> terminal)
    : machine_(machine),
      terminal_(std::move(terminal)),
      renderer_(terminal_->capabilities(), machine.profile().blink),
      link_(std::make_shared<Link>(Link{this})) {
  // A terminal that reports no mouse gives the machine no mouse driver.
  if (!terminal_->mouse_reporting()) machine_.mouse().Remove();
  std::weak_ptr<Link> weak = link_;
  machine_.AddPollHook([weak] {
    if (auto link = weak.lock()) link->console->Service();
  });
  machine_.keyboard().SetInputPump([weak] {
    if (auto link = weak.lock()) {
      link->console->ReadInput();
      link->console->Present(false);
    }
  });
  machine_.timer().SetIdleWait([weak](std::chrono::nanoseconds wait) {
    if (auto link = weak.lock()) {
      link->console->Present(true);
      link->console->terminal_->WaitForInput(wait);
    } else {
      std::this_thread::sleep_for(wait);
    }
  });
  // The error cue rings the terminal's bell; every other tone stays silent on a terminal.
  machine_.speaker().SetBell([weak] {
    if (auto link = weak.lock()) link->console->terminal_->Write("\a");
  });
  Present(true);
}

TerminalConsole::~TerminalConsole() { Release(); }

void TerminalConsole::Service() {
  if (!link_) return;
  if (terminal_->ResumeIfContinued()) renderer_.Invalidate();
  ReadInput();
  Present(false);
}

void TerminalConsole::ReadInput() {
  // Events are taken only while the type-ahead buffer has room; the rest stay in the terminal
  // until the program has read keys, so a paste longer than the buffer loses nothing.
  while (machine_.keyboard().HasRoomForKey()) {
    std::optional<InputEvent> e = parser_.Next(*terminal_);
    if (!e) break;
    if (const KeyStroke* key = std::get_if<KeyStroke>(&*e)) {
      machine_.keyboard().Press(*key);
    } else {
      const MouseReport& m = std::get<MouseReport>(*e);
      machine_.mouse().Report(MouseCell{m.row, m.column}, m.buttons);
    }
  }
}

void TerminalConsole::Present(bool now) {
  const auto t = std::chrono::steady_clock::now();
  if (!now && t - last_present_ < kPresentInterval) return;
  last_present_ = t;
  const TerminalSize size = terminal_->Size();
  // A running child draws its screen again for a terminal of another size.
  if (last_size_.rows != 0 && !(size == last_size_)) machine_.children().TerminalResized();
  last_size_ = size;
  const std::string bytes = renderer_.Render(machine_.video().Snapshot(), machine_.mouse().PointerCell(), size);
  if (!bytes.empty()) terminal_->Write(bytes);
}

void TerminalConsole::Release() {
  if (!link_) return;
  terminal_->Write(renderer_.Finish(machine_.video().Snapshot(), terminal_->Size()));
  terminal_->Restore();
  link_.reset();
  machine_.keyboard().SetInputPump(nullptr);
  machine_.speaker().SetBell(nullptr);
  machine_.timer().SetIdleWait([](std::chrono::nanoseconds wait) { std::this_thread::sleep_for(wait); });
}

std::function<void()> AttachTerminal(Machine& machine) {
  std::shared_ptr<TerminalConsole> console = TerminalConsole::Attach(machine);
  return [console] { console->Release(); };
}

}  // namespace platform
