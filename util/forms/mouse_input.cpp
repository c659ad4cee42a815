// Function 3 of interrupt 33h: BX the buttons (bit 0 left), CX the column and DX the row in
// pixels. A vector that leads to no driver hands the registers back untouched: no buttons.
#include "util/forms/mouse_input.h"

#include "platform/machine/machine.h"

namespace forms {

MouseInput::MouseInput(platform::Machine& machine) : machine_(machine) {}

MouseState MouseInput::Read() {
  platform::Registers r;
  r.ax = 0x0003;
  machine_.Interrupt(0x33, r);
  MouseState s;
  s.left = (r.bx & 1) != 0;
  s.col = r.cx / 8;
  s.row = r.dx / 8;
  return s;
}

MouseSample MouseInput::Sample(const MouseState& last) {
  MouseSample out;
  out.now = Read();
  platform::Registers r;
  r.ax = 0x0005;
  r.bx = 0;  // the left button; a driver without the function leaves the count at 0
  machine_.Interrupt(0x33, r);
  if (r.bx > 0) {
    out.pressed = true;
    out.presses = r.bx;
    out.press_col = r.cx / 8;
    out.press_row = r.dx / 8;
  } else if (out.now.left && !last.left) {
    out.pressed = true;
    out.presses = 1;
    out.press_row = out.now.row;
    out.press_col = out.now.col;
  }
  return out;
}

}  // namespace forms
