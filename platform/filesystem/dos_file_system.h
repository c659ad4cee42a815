// DOS file, directory and device services over the Linux file system.
#pragma once

namespace platform {

class Machine;

class DosFileSystem {
 public:
  explicit DosFileSystem(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform
