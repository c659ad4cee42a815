// The mouse as the mouse driver reports it (interrupt 33h, function 3: buttons and position),
// in character cells: a cell is 8 x 8 of the driver's pixels.
#pragma once

#include <cstdint>

namespace platform {
class Machine;
}

namespace forms {

struct MouseState {
  bool left = false;
  int row = 0, col = 0;
  friend bool operator==(const MouseState&, const MouseState&) = default;
};

// The state now, and the place of a press of the left button since the last sample: from the
// driver's press count (function 5) where it keeps one, so that a click made between two looks
// is not lost, else from the state going down.
struct MouseSample {
  MouseState now;
  bool pressed = false;
  int presses = 0;  // two or more: a double click made between two looks
  int press_row = 0, press_col = 0;
};

class MouseInput {
 public:
  explicit MouseInput(platform::Machine& machine);

  MouseState Read();
  MouseSample Sample(const MouseState& last);

 private:
  platform::Machine& machine_;
};

}  // namespace forms
