// The handlers that run while the child runs: video (10h), DOS (21h), fast console output (29h),
// keyboard (09h) and timer (08h). Each chains to the vector it replaced.
#include <algorithm>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_calls.h"
#include "swapshell/swap_kernel.h"

namespace swapshell {

using platform::Registers;

namespace {

// One slot number indexes kNumbers, handlers_ and old_vectors_ alike, so the order here must match
// the order of the interrupt numbers below.
enum Slot : size_t { kTimer = 0, kKeyboard = 1, kVideo = 2, kDos = 3, kConsole = 4 };
constexpr std::array<uint8_t, 5> kNumbers = {0x08, 0x09, 0x10, 0x21, 0x29};
// The count runs from 4 down to 0 and the mouse is asked on the tick after that, so on every fifth
// tick while no key restarts it.
constexpr uint16_t kPollReload = 4;

// The exit command as the keyboard would type it: Enter, "exit", Enter (scan code, character).
constexpr std::array<uint16_t, 6> kExitKeys = {0x1C0D, 0x1265, 0x2D78, 0x1769, 0x1474, 0x1C0D};

}  // namespace

// This only obtains handler addresses from the machine; the vectors stay as they are until
// InstallHandlers.
void SwapKernel::RegisterHandlers() {
  using platform::HandlerKind;
  handlers_[kTimer] = machine_.RegisterHandler(HandlerKind::Interrupt, "ShellTimerHook",
                                               [this](Registers& r) { TimerHook(r); });
  handlers_[kKeyboard] = machine_.RegisterHandler(HandlerKind::Interrupt, "ShellKeyboardHook",
                                                  [this](Registers& r) { KeyboardHook(r); });
  handlers_[kVideo] = machine_.RegisterHandler(HandlerKind::Interrupt, "ShellVideoHook",
                                               [this](Registers& r) { VideoHook(r); });
  handlers_[kDos] = machine_.RegisterHandler(HandlerKind::Interrupt, "ShellDosHook",
                                             [this](Registers& r) { DosHook(r); });
  handlers_[kConsole] = machine_.RegisterHandler(HandlerKind::Interrupt, "ShellConsoleHook",
                                                 [this](Registers& r) { ConsoleHook(r); });
}

// Each old vector is saved before its own is replaced. Running this again with the handlers still
// in place would save them as the old ones, and each would then chain to itself.
void SwapKernel::InstallHandlers() {
  machine_.DisableInterrupts();
  for (size_t i = 0; i < kNumbers.size(); ++i) {
    old_vectors_[i] = machine_.GetVector(kNumbers[i]);
    machine_.SetVector(kNumbers[i], handlers_[i]);
  }
  machine_.EnableInterrupts();
  // Only now, because Geometry asks the BIOS through the saved video vector.
  Geometry();
  idle_countdown_ = timeout_;
  poll_countdown_ = kPollReload;
  field_countdown_ = status_fields_.interval();
}

// Calls the replaced video handler directly, so that the kernel's own scrolls and cursor moves do
// not pass through VideoHook and get clipped there.
void SwapKernel::OldVideo(Registers& regs) { machine_.CallInterruptHandler(old_vectors_[kVideo], regs); }

platform::video::Entry SwapKernel::OldBios() { return {machine_, old_vectors_[kVideo]}; }

void SwapKernel::RestartCountdowns() {
  idle_countdown_ = timeout_;
  poll_countdown_ = kPollReload;
}

void SwapKernel::VideoHook(Registers& regs) {
  uint8_t function = regs.ah();
  if (function == 0x00) {
    // A mode set shows page 0 again, so redrawn cells must go to the start of video memory.
    page_offset_ = 0;
    OldVideo(regs);
    Geometry();
    RedrawReservedLines();
    return;
  }
  // These functions include the font calls, which can change the number of rows; the geometry is
  // therefore read again before the lines are redrawn.
  if (function > 0x10) {
    OldVideo(regs);
    Geometry();
    RedrawReservedLines();
    return;
  }
  if (function == 0x05) {
    // Pages are taken as 4096 bytes apart: page 2 starts at 8192.
    page_offset_ = static_cast<uint16_t>(regs.al() * 4096);
    OldVideo(regs);
    if (depth_ == 0) RedrawReservedLines();
    return;
  }
  // A program started by the child has the whole screen, so its calls pass unchanged.
  if (depth_ != 0) {
    OldVideo(regs);
    return;
  }
  switch (function) {
    case 0x02:
      // A cursor move below the user area becomes a scroll. With 25 rows and 2 reserved,
      // last_user_row_ is 22: a move to row 24 scrolls 2 lines and lands on row 22. During a
      // print-screen the move is left alone, since that routine walks the cursor over all rows to
      // read them.
      if (machine_.memory().Read8(platform::bda::kPrintScreenStatus) == 0 && regs.dh() > last_user_row_) {
        ScrollUserArea(regs.dh() - last_user_row_);
        regs.set_dh(static_cast<uint8_t>(last_user_row_));
      }
      break;
    case 0x06:
    case 0x07:
      // A count of 0 blanks the window; its lower right corner is set to the end of the user area
      // whatever was asked. Other counts have only the bottom row clipped.
      if (regs.al() == 0) {
        remembered_attribute_ = regs.bh();
        regs.set_dh(static_cast<uint8_t>(last_user_row_));
        regs.set_dl(static_cast<uint8_t>(columns_ - 1));
      } else if (regs.dh() > last_user_row_) {
        regs.set_dh(static_cast<uint8_t>(last_user_row_));
      }
      break;
    case 0x09:
      remembered_attribute_ = regs.bl();
      break;
    default:
      break;
  }
  OldVideo(regs);
}

void SwapKernel::DosHook(Registers& regs) {
  // Only load-and-execute is followed; all other DOS functions go straight on.
  if (regs.ax != 0x4B00) {
    machine_.CallInterruptHandler(old_vectors_[kDos], regs);
    return;
  }
  if (depth_ + 1 > static_cast<int>(kMaxNesting)) {
    // Deeper than the kernel keeps return addresses for.
    platform::DosKernel::Fail(regs, platform::DosError::NotEnoughMemory);
    return;
  }
  RestartCountdowns();
  // Raised before the call, so that the other handlers already stand back while the new program
  // runs, and lowered only once it has returned.
  ++depth_;
  if (depth_ == 1 && reserved_lines_ > 0) ClearReservedLines();  // the grandchild gets the whole screen
  machine_.CallInterruptHandler(old_vectors_[kDos], regs);
  RestartCountdowns();
  --depth_;
  if (depth_ != 0) return;
  // A program that the child started has ended: the next prompt goes above the reserved lines.
  uint8_t row = CursorRow();
  int first_reserved = rows_ - reserved_lines_;
  if (row > last_user_row_) {
    // With 25 rows and 2 reserved, the first reserved row is 23: a cursor there scrolls the screen
    // by 1 and goes to row 22.
    if (row == first_reserved) {
      ScrollWholeScreen(1);
      SetCursor(static_cast<uint8_t>(last_user_row_), 0);
    } else if (row > first_reserved) {
      ScrollWholeScreen(row + reserved_lines_ - rows_);
      SetCursor(static_cast<uint8_t>(first_reserved), 0);
    }
  }
  if (zone_mask_ != 0) {
    // The reset hides the pointer and drops the limits, so both are set again, and the lines are
    // redrawn before the pointer shows over them. Rows are 8 units high: 25 rows give limits 0 to
    // 192.
    platform::mouse::SoftwareReset(machine_);
    RedrawReservedLines();
    platform::mouse::SetVerticalLimits(machine_, 0, static_cast<uint16_t>((rows_ - 1) * 8));
    platform::mouse::ShowPointer(machine_);
  } else {
    RedrawReservedLines();
  }
}

void SwapKernel::ConsoleHook(Registers& regs) {
  // Room is made at the carriage return for the line feed that usually follows. With
  // last_user_row_ 22 and the cursor on 22, the area scrolls by 1 and the cursor goes to 21, so
  // the line feed ends on 22.
  if (depth_ == 0 && regs.al() == 0x0D) {
    int row = CursorRow();
    if (row + 1 > last_user_row_) {
      ScrollUserArea(row + 1 - last_user_row_);
      SetCursor(static_cast<uint8_t>(std::max(last_user_row_ - 1, 0)), 0);
    }
  }
  machine_.CallInterruptHandler(old_vectors_[kConsole], regs);
}

// Pressing and releasing a key both raise this interrupt, and either one restarts the idle time.
void SwapKernel::KeyboardHook(Registers& regs) {
  RestartCountdowns();
  machine_.CallInterruptHandler(old_vectors_[kKeyboard], regs);
}

void SwapKernel::TimerHook(Registers& regs) {
  // The old handler goes first, so that the BIOS tick count is already advanced when the clock
  // field is drawn from it.
  machine_.CallInterruptHandler(old_vectors_[kTimer], regs);
  if (zone_mask_ != 0 && depth_ == 0) {
    if (poll_countdown_ != 0) {
      --poll_countdown_;
    } else {
      poll_countdown_ = kPollReload;
      // Once an exit has been typed there is nothing left to ask the mouse for.
      if (status_ == 0) {
        const platform::mouse::PointerState m = platform::mouse::GetState(machine_);
        bool inside = m.x >= zone_left_ && m.x <= zone_right_ && m.y >= zone_top_ && m.y <= zone_bottom_;
        if ((m.buttons & zone_mask_) != 0 && inside) {
          AutoExit();
          // Set after AutoExit, which does nothing when a status is already present and itself
          // stores -5; -6 marks the exit by mouse.
          status_ = -6;
          platform::mouse::HidePointer(machine_);
        }
      }
    }
  }
  // The count stands still while a grandchild runs, and stays at 0 after the exit until a restart
  // loads it again.
  if (timeout_ != 0 && depth_ == 0 && idle_countdown_ != 0) {
    if (--idle_countdown_ == 0) AutoExit();
  }
  if (field_countdown_ != 0) {
    --field_countdown_;
  } else {
    field_countdown_ = status_fields_.interval();
    // The fields are character cells, so they are drawn in text modes only.
    if (TextMode()) DrawFields();
  }
}

// Ends the child by putting the exit command in the keyboard buffer. The first status stays, so
// the command is typed once.
void SwapKernel::AutoExit() {
  if (status_ != 0) return;
  status_ = -5;
  platform::MemoryImage& m = machine_.memory();
  // Keeps the keyboard handler from storing a key between the writes of the cells and of the two
  // pointers.
  machine_.DisableInterrupts();
  uint16_t start = m.Read16(platform::bda::kKeyBufferStart);
  // A zero means the BIOS keeps no start here; 1Eh is the usual place. Six keys of 2 bytes then
  // put the tail at 2Ah.
  if (start == 0) start = 0x1E;
  // Keys typed ahead are dropped.
  for (size_t i = 0; i < kExitKeys.size(); ++i) m.Write16(0x400u + start + 2 * static_cast<uint32_t>(i), kExitKeys[i]);
  m.Write16(platform::bda::kKeyBufferHead, start);
  m.Write16(platform::bda::kKeyBufferTail, static_cast<uint16_t>(start + 2 * kExitKeys.size()));
  machine_.EnableInterrupts();
}

}  // namespace swapshell
