// Primitive answers and code costs per processor class. Costs are rough clock figures of each
// generation at a typical clock rate, converted to timer counts.
#include "platform/machine/cpu_model.h"

#include "platform/machine/memory_image.h"

namespace platform {

namespace {

// Answers processor questions from fixed values chosen by the ProcessorClass given at
// construction; no instruction is run. CostsOf picks a row of nanosecond figures and NsToCounts
// turns a total into timer counts. CodeCostCounts and EmptyLoopCostCounts share that path, the
// first adding up its total while it walks the bytes in the memory image. Nothing in the object
// changes after construction, so the calls can come in whatever order suits the caller.
struct Costs {
  uint32_t far_call_return_ns;  // CALL FAR + RETF
  uint32_t aam_ns;
  uint32_t empty_loop_round_ns;
};

Costs CostsOf(ProcessorClass c) {
  switch (c) {
    case ProcessorClass::I8086:
    case ProcessorClass::I8088: return {11000, 17800, 3600};
    case ProcessorClass::NecV20:
    case ProcessorClass::NecV30: return {6000, 1500, 1700};
    case ProcessorClass::I80186:
    case ProcessorClass::I80188: return {5000, 2400, 1600};
    case ProcessorClass::I80286: return {2000, 1250, 600};
    case ProcessorClass::I80386: return {900, 530, 250};
    case ProcessorClass::I80486: return {400, 460, 80};
  }
  // Reached only by a value outside the enumerators; it gets the 486 figures.
  return {400, 460, 80};
}

// 1193180 counts a second.
uint32_t NsToCounts(uint64_t ns) { return static_cast<uint32_t>(ns * 1193180ull / 1000000000ull); }

}  // namespace

CpuModel::CpuModel(ProcessorClass processor, bool coprocessor)
    : processor_(processor), coprocessor_(coprocessor) {}

bool CpuModel::IsEightySixFamily() const {
  switch (processor_) {
    case ProcessorClass::I8086:
    case ProcessorClass::I8088:
    case ProcessorClass::I80186:
    case ProcessorClass::I80188:
    case ProcessorClass::NecV20:
    case ProcessorClass::NecV30: return true;
    default: return false;
  }
}

// Bit 1 of FLAGS reads as set, so "all clear" is 0002h rather than 0.
uint16_t CpuModel::FlagsAfterLoadingZero() const { return IsEightySixFamily() ? 0xF002 : 0x0002; }

uint16_t CpuModel::FlagsAfterLoadingNt() const {
  return processor_ == ProcessorClass::I80286 ? 0x0002 : 0x7002;
}

bool CpuModel::AlignmentCheckToggles() const { return processor_ == ProcessorClass::I80486; }

int CpuModel::PrefetchQueueIncrements() const {
  switch (processor_) {
    case ProcessorClass::I8088:
    case ProcessorClass::I80188:
    case ProcessorClass::NecV20: return 4;
    default: return 6;
  }
}

uint16_t CpuModel::InterruptedRepeatCountLeft() const {
  return processor_ == ProcessorClass::I8086 || processor_ == ProcessorClass::I8088 ? 0x7FFF : 0;
}

uint8_t CpuModel::ShiftFFLeftBy32() const {
  // The 8086, 8088 and NEC parts shift all 32 times; the rest mask the count to 0.
  switch (processor_) {
    case ProcessorClass::I8086:
    case ProcessorClass::I8088:
    case ProcessorClass::NecV20:
    case ProcessorClass::NecV30: return 0x00;
    default: return 0xFF;
  }
}

std::optional<uint16_t> CpuModel::CoprocessorControlWord() const {
  if (!coprocessor_) return std::nullopt;
  return 0x037F;
}

std::optional<uint32_t> CpuModel::CodeCostCounts(const MemoryImage& memory, uint32_t linear) const {
  constexpr uint8_t kRetf = 0xCB;
  const Costs costs = CostsOf(processor_);
  uint64_t ns = costs.far_call_return_ns;
  for (uint32_t at = linear;; at += 2) {
    uint8_t b = memory.Read8(at);
    // Converting once, at the end, keeps truncation from piling up: on a 486 three AAMs and the
    // return take 1780 ns, or 2 counts, while each part alone would round down to 0.
    if (b == kRetf) return NsToCounts(ns);
    // AAM is the byte pair D4h 0Ah, hence the step of two.
    if (b != 0xD4 || memory.Read8(at + 1) != 0x0A) return std::nullopt;
    ns += costs.aam_ns;
    // Reads wrap around the image, so memory full of AAMs would otherwise never end the walk.
    if (at - linear > 0x10000) return std::nullopt;
  }
}

uint32_t CpuModel::EmptyLoopCostCounts(uint32_t rounds) const {
  // Widened before multiplying, since at 3600 ns a round about 1.2 million rounds already exceed
  // 32 bits. 1000 rounds on an 8088 give 3,600,000 ns, or 4295 counts.
  return NsToCounts(uint64_t{rounds} * CostsOf(processor_).empty_loop_round_ns);
}

}  // namespace platform
