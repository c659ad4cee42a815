// Function 3 of interrupt 33h: BX the buttons (bit 0 left), CX the column and DX the row in
// pixels. A vector that leads to no driver hands the registers back untouched: no buttons.
#include "util/forms/mouse_input.h"

#include "platform/mouse/mouse_calls.h"
#include "platform/machine/machine.h"

namespace forms {

MouseInput::MouseInput(platform::Machine& machine) : machine_(machine) {}

MouseState MouseInput::Read() {
  const platform::mouse::PointerState p = platform::mouse::GetState(machine_);
  MouseState s;
  s.left = (p.buttons & 1) != 0;
  s.col = p.x / 8;
  s.row = p.y / 8;
  return s;
}

MouseSample MouseInput::Sample(const MouseState& last) {
  MouseSample out;
  out.now = Read();
  // The left button; a driver without the function leaves the count at 0.
  const platform::mouse::PressInformation p = platform::mouse::Presses(machine_, 0);
  if (p.count > 0) {
    out.pressed = true;
    out.presses = p.count;
    out.press_col = p.x / 8;
    out.press_row = p.y / 8;
  } else if (out.now.left && !last.left) {
    out.pressed = true;
    out.presses = 1;
    out.press_row = out.now.row;
    out.press_col = out.now.col;
  }
  return out;
}

}  // namespace forms
