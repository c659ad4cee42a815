// The expanded-memory manager: device EMMXXXX0 and interrupt 67h.
#pragma once

namespace platform {

class Machine;

class ExpandedMemoryManager {
 public:
  explicit ExpandedMemoryManager(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
