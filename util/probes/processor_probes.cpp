// The decision logic runs on the processor model's primitive answers: what the flags read back,
// how many increments the prefetch queue still ran, the count an interrupted repeated string
// instruction left, a shift by 32, the coprocessor's control word after initialisation.
#include "util/probes/processor_probes.h"

#include "platform/bios/bios_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

int16_t HasMathCoprocessor(Library& lib) {
  if (lib.probes.coprocessor == -1) return -1;
  if (!(platform::bios::EquipmentList(lib.machine()) & 0x0002)) return 0;
  platform::CpuModel& cpu = lib.machine().cpu();
  // FNINIT, a short wait, FNSTCW into a word preset to 0 (nothing is stored without a
  // coprocessor), a wait again.
  lib.machine().SpendCpuTime(cpu.EmptyLoopCostCounts(20));
  const uint16_t control = cpu.CoprocessorControlWord().value_or(0);
  lib.machine().SpendCpuTime(cpu.EmptyLoopCostCounts(20));
  if (((control >> 8) & ~0x10) != 0x03) return 0;
  lib.probes.coprocessor = -1;
  return -1;
}

namespace {

int16_t Classify(platform::Machine& machine) {
  platform::CpuModel& cpu = machine.cpu();
  if (!(cpu.FlagsAfterLoadingZero() & 0x8000)) {
    if ((cpu.FlagsAfterLoadingNt() & 0x7000) == 0) return 286;
    return cpu.AlignmentCheckToggles() ? 486 : 386;
  }
  // The prefetch-queue test runs with interrupts off.
  const bool enabled = machine.InterruptsEnabled();
  machine.DisableInterrupts();
  const int increments = cpu.PrefetchQueueIncrements();
  if (enabled) machine.EnableInterrupts();
  const bool eight_bit_bus = increments == 4;
  if (cpu.InterruptedRepeatCountLeft() != 0) return eight_bit_bus ? 88 : 86;
  if (cpu.ShiftFFLeftBy32() != 0) return eight_bit_bus ? 188 : 186;
  return increments != 6 ? 20 : 30;
}

}  // namespace

int16_t ProcessorClass(Library& lib) {
  if (lib.probes.processor_class == 0) lib.probes.processor_class = Classify(lib.machine());
  return lib.probes.processor_class;
}

}  // namespace util
