// DOS load-and-execute: child programs on a pseudo-terminal.
#pragma once

namespace platform {

class Machine;

class ChildPrograms {
 public:
  explicit ChildPrograms(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
