// The registers of the keyboard BIOS's read and peek functions.
#include "platform/keyboard/keyboard_calls.h"

#include "platform/keyboard/keyboard_bios.h"
#include "platform/machine/machine.h"

namespace platform::keyboard {

bool KeyWaiting(Machine& m, bool enhanced) {
  Registers r;
  r.set_ah(static_cast<uint8_t>(enhanced ? KeyboardFunction::PeekEnhanced : KeyboardFunction::Peek));
  // The BIOS handler leaves the flags alone for function 11h without a 101-key keyboard, so this
  // preset is then the answer.
  r.Set(Flag::Zero, true);
  m.Interrupt(0x16, r);
  return !r.Test(Flag::Zero);
}

uint16_t ReadKey(Machine& m, bool enhanced) {
  Registers r;
  r.set_ah(static_cast<uint8_t>(enhanced ? KeyboardFunction::ReadEnhanced : KeyboardFunction::Read));
  // In the BIOS handler this idles from tick to tick until a key comes, with interrupts enabled
  // meanwhile.
  m.Interrupt(0x16, r);
  return r.ax;
}

std::optional<uint16_t> PeekKey(Machine& m, bool enhanced) {
  Registers r;
  r.set_ah(static_cast<uint8_t>(enhanced ? KeyboardFunction::PeekEnhanced : KeyboardFunction::Peek));
  r.Set(Flag::Zero, true);
  m.Interrupt(0x16, r);
  // The flag decides before ax is used: without a key, ah still holds the function number.
  if (r.Test(Flag::Zero)) return std::nullopt;
  return r.ax;
}

uint8_t ShiftFlags(Machine& m) {
  Registers r;
  r.set_ah(static_cast<uint8_t>(KeyboardFunction::ShiftFlags));
  m.Interrupt(0x16, r);
  return r.al();
}

}  // namespace platform::keyboard
