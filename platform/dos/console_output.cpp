// Console output through the interrupt table, so a hook on 29h or 10h sees every character.
#include "platform/dos/console_output.h"

#include <memory>

#include "platform/dos/dos_kernel.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

constexpr uint8_t kTab = 0x09;
constexpr uint8_t kTabWidth = 8;
constexpr uint8_t kStringEnd = '$';
// A string without its '$' ends at the end of its segment.
constexpr uint32_t kMaxStringBytes = 0x10000;

struct ConsoleState {
  // Direct console input hands an extended key over in two calls: 0, then its scan code.
  uint8_t pending_scan = 0;
};

void FastOutput(Machine& machine, uint8_t character) {
  Registers r;
  r.set_al(character);
  machine.Interrupt(0x29, r);
}

uint8_t CursorColumn(Machine& machine) {
  const uint8_t page = machine.memory().Read8(bda::kActivePage);
  return static_cast<uint8_t>(machine.memory().Read16(bda::kCursorPositions + 2u * (page & 7)));
}

// DOS expands a tab to blanks up to the next multiple of 8 columns. The count is taken before
// the first blank: a hook on 29h or a graphics mode may leave the cursor where it was.
void CookedOutput(Machine& machine, uint8_t character) {
  if (character != kTab) {
    FastOutput(machine, character);
    return;
  }
  const uint8_t blanks = static_cast<uint8_t>(kTabWidth - CursorColumn(machine) % kTabWidth);
  for (uint8_t i = 0; i < blanks; ++i) FastOutput(machine, ' ');
}

void DirectConsoleInput(Machine& machine, ConsoleState& state, Registers& regs) {
  if (state.pending_scan != 0) {
    regs.set_al(state.pending_scan);
    state.pending_scan = 0;
    regs.Set(Flag::Zero, false);
    return;
  }
  Registers peek;
  peek.set_ah(0x01);
  machine.Interrupt(0x16, peek);
  if (peek.Test(Flag::Zero)) {
    regs.set_al(0);
    regs.Set(Flag::Zero, true);
    return;
  }
  Registers read;
  read.set_ah(0x00);
  machine.Interrupt(0x16, read);
  regs.set_al(read.al());
  if (read.al() == 0) state.pending_scan = read.ah();
  regs.Set(Flag::Zero, false);
}

}  // namespace

void ProvideConsoleOutput(Machine& machine, DosKernel& dos) {
  machine.Hook(0x29, "DOS fast console output", [&machine](Registers& r) {
    Registers tty;
    tty.set_ah(0x0E);
    tty.set_al(r.al());
    tty.set_bh(machine.memory().Read8(bda::kActivePage));
    tty.set_bl(0x07);
    machine.Interrupt(0x10, tty);
  });
  dos.Provide(0x02, [&machine](Registers& r) {
    CookedOutput(machine, r.dl());
    r.set_al(r.dl());
  });
  auto state = std::make_shared<ConsoleState>();
  dos.Provide(0x06, [&machine, state](Registers& r) {
    if (r.dl() == 0xFF) {
      DirectConsoleInput(machine, *state, r);
      return;
    }
    // Raw output: no tab expansion.
    FastOutput(machine, r.dl());
    r.set_al(r.dl());
  });
  dos.Provide(0x09, [&machine](Registers& r) {
    const uint32_t start = FarPtr{r.ds, r.dx}.Linear();
    for (uint32_t i = 0; i < kMaxStringBytes; ++i) {
      const uint8_t c = machine.memory().Read8(start + i);
      if (c == kStringEnd) break;
      CookedOutput(machine, c);
    }
    r.set_al(kStringEnd);
  });
}

}  // namespace platform
