// Interrupt 21h functions 48h (allocate), 49h (free) and 4Ah (resize) on the arena, for the
// current program prefix. Failures: 7 arena destroyed, 8 not enough memory (BX := the largest
// size that could be had), 9 not a block.
#pragma once

#include "platform/machine/registers.h"

namespace platform {

class DosKernel;
class DosProcess;
class MemoryArena;

class MemoryServices {
 public:
  MemoryServices(DosKernel& kernel, MemoryArena& arena, DosProcess& process);

 private:
  void Allocate(Registers& regs);
  void Free(Registers& regs);
  void Resize(Registers& regs);

  MemoryArena& arena_;
  DosProcess& process_;
};

}  // namespace platform
