// The ROM BIOS basics: the equipment list (interrupt 11h), the memory size (interrupt 12h), the
// BIOS data area's initial contents and the machine model byte.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

class RomBios {
 public:
  explicit RomBios(Machine& machine);

  uint16_t equipment_word() const;

 private:
  Machine& machine_;
};

}  // namespace platform
