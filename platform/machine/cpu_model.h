// The processor is not emulated. The model answers the primitive operations that the probes use,
// and the cost, in timer counts (1193180 Hz), of the few code shapes the library builds and calls.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine/machine_profile.h"

namespace platform {

class MemoryImage;

class CpuModel {
 public:
  CpuModel(ProcessorClass processor, bool coprocessor);

  ProcessorClass processor() const { return processor_; }

  // FLAGS after loading 0: bits 12-15 stay set on the 8086 family.
  uint16_t FlagsAfterLoadingZero() const;
  // FLAGS after loading bits 12-14: a 286 in real mode clears them.
  uint16_t FlagsAfterLoadingNt() const;
  // Whether the alignment-check bit of EFLAGS (bit 18) can be toggled: a 486 and later.
  bool AlignmentCheckToggles() const;
  // How many of nine increments still run from the prefetch queue after a store overwrote them:
  // 4 on an 8-bit bus, 6 on a 16-bit bus.
  int PrefetchQueueIncrements() const;
  // The count left when a repeated string load with a segment override is interrupted: the
  // 8086 and 8088 lose the override on resumption and stop early.
  uint16_t InterruptedRepeatCountLeft() const;
  // FFh shifted left by 32: processors from the 186 take the count modulo 32.
  uint8_t ShiftFFLeftBy32() const;
  // The control word stored after FNINIT: 037Fh with a coprocessor; without one nothing is stored.
  std::optional<uint16_t> CoprocessorControlWord() const;

  // Cost of running the code at linear address, when it is a shape the model knows: a far
  // return alone, or a run of AAM instructions ended by a far return. nullopt otherwise.
  std::optional<uint32_t> CodeCostCounts(const MemoryImage& memory, uint32_t linear) const;
  // Cost of an empty delay loop of that many rounds.
  uint32_t EmptyLoopCostCounts(uint32_t rounds) const;

 private:
  bool IsEightySixFamily() const;
  ProcessorClass processor_;
  bool coprocessor_;
};

}  // namespace platform
