// The extended-memory driver: it answers the multiplex interrupt 2Fh (AX = 4300h: installed,
// AL = 80h; AX = 4310h: its far-call entry in ES:BX) and chains every other call to the handler
// it found there. Through the entry, function 08h gives the largest free block in AX and the
// total free in DX (KB); a failure gives AX = 0 and the error code in BL.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine/far_pointer.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;

class ExtendedMemoryDriver {
 public:
  explicit ExtendedMemoryDriver(Machine& machine);

  bool present() const { return present_; }
  FarPtr entry() const { return entry_; }
  // The next call through the entry fails with this error code in BL.
  void InjectError(uint8_t code) { injected_ = code; }

 private:
  void Multiplex(Registers& regs);
  void Entry(Registers& regs);

  Machine& machine_;
  bool present_;
  uint16_t free_kb_;
  FarPtr entry_{};
  FarPtr chained_{};
  std::optional<uint8_t> injected_;
};

}  // namespace platform
