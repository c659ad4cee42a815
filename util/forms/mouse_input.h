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

class MouseInput {
 public:
  explicit MouseInput(platform::Machine& machine);

  MouseState Read();

 private:
  platform::Machine& machine_;
};

}  // namespace forms
