// The registers of each interrupt 33h function as the driver reads and answers them.
#include "platform/mouse/mouse_calls.h"

#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"

namespace platform::mouse {

namespace {

// Puts the function number in AX over whatever the caller filled in, raises interrupt 33h and
// returns the registers as the handler left them; the wrappers pick their answers from that copy.
Registers Call(Machine& m, MouseFunction function, Registers r = {}) {
  r.ax = static_cast<uint16_t>(function);
  m.Interrupt(0x33, r);
  return r;
}

}  // namespace

ResetAnswer Reset(Machine& m) {
  const Registers r = Call(m, MouseFunction::Reset);
  return {r.ax, r.bx};
}

ResetAnswer SoftwareReset(Machine& m) {
  const Registers r = Call(m, MouseFunction::SoftwareReset);
  // With only the IRET stub behind the vector AX comes back as 21h, not FFFFh, so present() is
  // false.
  return {r.ax, r.bx};
}

void ShowPointer(Machine& m) { Call(m, MouseFunction::ShowPointer); }

// Hides add up in the driver: after two of them it takes two ShowPointer calls.
void HidePointer(Machine& m) { Call(m, MouseFunction::HidePointer); }

PointerState GetState(Machine& m) {
  const Registers r = Call(m, MouseFunction::GetState);
  return {r.bx, r.cx, r.dx};
}

PressInformation Presses(Machine& m, uint16_t button) {
  Registers r;
  r.bx = button;
  r = Call(m, MouseFunction::PressInformation, r);
  return {r.bx, r.cx, r.dx};
}

void SetPosition(Machine& m, uint16_t x, uint16_t y) {
  Registers r;
  r.cx = x;
  r.dx = y;
  Call(m, MouseFunction::SetPosition, r);
}

void SetHorizontalLimits(Machine& m, uint16_t left, uint16_t right) {
  Registers r;
  r.cx = left;
  r.dx = right;
  Call(m, MouseFunction::SetHorizontalLimits, r);
}

// A region acts once: the driver drops it when the pointer enters, and ShowPointer drops it too.
void HideInRegion(Machine& m, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  Registers r;
  r.cx = left;
  r.dx = top;
  r.si = right;
  r.di = bottom;
  Call(m, MouseFunction::HideInRegion, r);
}

void SetVerticalLimits(Machine& m, uint16_t top, uint16_t bottom) {
  Registers r;
  // The driver sorts the pair, so their order does not matter.
  r.cx = top;
  r.dx = bottom;
  Call(m, MouseFunction::SetVerticalLimits, r);
}

}  // namespace platform::mouse
