// The keyboard BIOS: type-ahead buffer, shift states, interrupts 09h and 16h.
#pragma once

namespace platform {

class Machine;

class KeyboardBios {
 public:
  explicit KeyboardBios(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
