// Exit routines and the far heap's size, which is the program block's size less the prefix and
// the image: the block's header in memory is the one truth of it.
#include "platform/dos/program_run_time.h"

#include "platform/dos/dos_kernel.h"
#include "platform/dos/dos_process.h"
#include "platform/machine/machine.h"

namespace platform {

ProgramRunTime::ProgramRunTime(Machine& machine)
    : machine_(machine), capacity_(machine.profile().exit_routine_capacity) {}

bool ProgramRunTime::RegisterExitRoutine(ExitRoutine routine) {
  if (exit_routines_.size() >= capacity_) return false;
  exit_routines_.push_back(std::move(routine));
  return true;
}

void ProgramRunTime::RunExitRoutines() {
  // Each routine leaves the list before it runs, so one that ends the program again does not
  // run itself a second time.
  while (!exit_routines_.empty()) {
    ExitRoutine routine = std::move(exit_routines_.back());
    exit_routines_.pop_back();
    routine();
  }
}

uint32_t ProgramRunTime::far_heap_size_bytes() const {
  const ProgramLayout& l = machine_.dos().process().layout();
  const uint32_t block_end = uint32_t{l.psp_segment} + machine_.dos().process().program_block_paragraphs();
  return block_end > l.far_heap_segment ? (block_end - l.far_heap_segment) * 16 : 0;
}

uint32_t ProgramRunTime::far_heap_free_bytes() const {
  const uint32_t size = far_heap_size_bytes();
  return size > far_heap_used_bytes_ ? size - far_heap_used_bytes_ : 0;
}

bool ProgramRunTime::ResizeProgramBlock(uint32_t paragraphs, uint16_t* largest) {
  Registers r;
  r.set_ah(0x4A);
  r.es = machine_.dos().process().layout().psp_segment;
  r.bx = static_cast<uint16_t>(paragraphs > 0xFFFF ? 0xFFFF : paragraphs);
  machine_.Interrupt(0x21, r);
  if (largest) *largest = r.carry() && r.ax == static_cast<uint16_t>(DosError::NotEnoughMemory) ? r.bx : 0;
  return !r.carry();
}

bool ProgramRunTime::ShrinkFarHeap(uint32_t bytes) {
  if (bytes % 16 != 0 || bytes > far_heap_free_bytes()) return false;
  const uint32_t paragraphs = machine_.dos().process().program_block_paragraphs();
  return ResizeProgramBlock(paragraphs - bytes / 16, nullptr);
}

uint32_t ProgramRunTime::GrowFarHeap(uint32_t max_bytes) {
  const uint32_t before = machine_.dos().process().program_block_paragraphs();
  uint32_t want = before + max_bytes / 16;
  if (want > 0xFFFF) want = 0xFFFF;
  uint16_t largest = 0;
  if (!ResizeProgramBlock(want, &largest) && largest > before) ResizeProgramBlock(largest, nullptr);
  const uint32_t after = machine_.dos().process().program_block_paragraphs();
  return after > before ? (after - before) * 16 : 0;
}

}  // namespace platform
