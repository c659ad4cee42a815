// The language run time's share of the program: the list of routines run at program end (with
// the profile's capacity) and the far heap at the top of the program's block, which it shrinks
// and grows with the DOS resize call, through the interrupt table like any DOS call.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Machine;

class ProgramRunTime {
 public:
  using ExitRoutine = std::function<void()>;

  explicit ProgramRunTime(Machine& machine);

  // false when the list is full.
  bool RegisterExitRoutine(ExitRoutine routine);
  size_t exit_routine_count() const { return exit_routines_.size(); }
  // Runs the routines, the last registered first, each once.
  void RunExitRoutines();

  uint32_t far_heap_size_bytes() const;
  uint32_t far_heap_used_bytes() const { return far_heap_used_bytes_; }
  uint32_t far_heap_free_bytes() const;
  // What the program's own far allocations hold at the bottom of the heap (tests set it).
  void SetFarHeapUsedBytes(uint32_t bytes) { far_heap_used_bytes_ = bytes; }

  // Gives the top bytes (a multiple of 16) back to DOS; false when they are not free or DOS
  // refuses.
  bool ShrinkFarHeap(uint32_t bytes);
  // Takes up to max_bytes more from DOS, as much as it can give; returns the bytes gained.
  uint32_t GrowFarHeap(uint32_t max_bytes);

 private:
  bool ResizeProgramBlock(uint32_t paragraphs, uint16_t* largest);

  Machine& machine_;
  size_t capacity_;
  std::vector<ExitRoutine> exit_routines_;
  uint32_t far_heap_used_bytes_ = 0;
};

}  // namespace platform
