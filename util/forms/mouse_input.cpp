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

}  // namespace forms
