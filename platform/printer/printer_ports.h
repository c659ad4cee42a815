// The parallel printer ports, their status and interrupt 17h.
#pragma once

namespace platform {

class Machine;

class PrinterPorts {
 public:
  explicit PrinterPorts(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
