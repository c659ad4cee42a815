// Typed interrupt 33h calls of the mouse driver: each builds the registers and calls through the
// interrupt table, so a hook on the driver sees it. Positions are in mouse pixels (8 a cell).
#pragma once

#include <cstdint>

namespace platform {

class Machine;

namespace mouse {

// Functions 00h and 21h: status FFFFh when a driver answered, and its button count.
struct ResetAnswer {
  uint16_t status = 0;
  uint16_t buttons = 0;
  bool present() const { return status == 0xFFFF; }
};
ResetAnswer Reset(Machine& m);
ResetAnswer SoftwareReset(Machine& m);
void ShowPointer(Machine& m);   // 01h
void HidePointer(Machine& m);   // 02h
// 03h: the buttons held (MouseButton bits) and the position.
struct PointerState {
  uint16_t buttons = 0, x = 0, y = 0;
};
PointerState GetState(Machine& m);
// 05h: presses of button (0 = left) since the last call, and where the last one was.
struct PressInformation {
  uint16_t count = 0, x = 0, y = 0;
};
PressInformation Presses(Machine& m, uint16_t button);
void SetPosition(Machine& m, uint16_t x, uint16_t y);                // 04h
void SetHorizontalLimits(Machine& m, uint16_t left, uint16_t right); // 07h
void SetVerticalLimits(Machine& m, uint16_t top, uint16_t bottom);  // 08h
// 10h: the pointer hidden while it is inside the rectangle.
void HideInRegion(Machine& m, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);

}  // namespace mouse
}  // namespace platform
