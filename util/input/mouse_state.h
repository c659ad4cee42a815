// The mouse module's kept state and the driver detection and reset that start-up and the swap
// shell call. The driver is found through interrupt 33h; a null vector or one pointing at an
// IRET means no driver.
#pragma once

#include <cstdint>

namespace util {

class Library;

struct MouseState {
  bool found = false;  // the driver answered a reset
  uint16_t buttons = 0;
  bool pointer_shown = false;
  bool buttons_swapped = false;
};

// 0 (no driver), 1, 2 or 3; the first successful detection is kept and given again.
int16_t MouseButtonCount(Library& lib);
// The same counts; always asks the driver (a software reset once it was found).
int16_t MouseReset(Library& lib);
// Forgets the driver: clears the found, pointer-shown and buttons-swapped flags.
void ForgetMouse(Library& lib);
// -1 while the pointer-shown flag is set (the help viewer's show and hide keep it), else 0.
int16_t MousePointerShown(Library& lib);
// Flips the buttons-swapped flag and gives its new state: -1 swapped, 0 not. While swapped the
// help viewer's event reader reports the left button as the right one and the right as the left.
int16_t ToggleMouseButtons(Library& lib);

}  // namespace util
