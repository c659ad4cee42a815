// The extended-memory driver behind the multiplex interrupt 2Fh, function 43h.
#pragma once

namespace platform {

class Machine;

class ExtendedMemoryDriver {
 public:
  explicit ExtendedMemoryDriver(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
