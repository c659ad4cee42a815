// The mouse driver behind interrupt 33h.
#pragma once

namespace platform {

class Machine;

class MouseDriver {
 public:
  explicit MouseDriver(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
