// DOS load-and-execute (interrupt 21h function 4Bh, subfunction 0) and the child's return code
// (function 4Dh). The child gets a memory block of its own (the largest free one, so it lies over
// whatever its parent gave back) with a prefix, and runs through a backend: host processes on a
// pseudo-terminal, or scripted children for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/exec/child_backend.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;

class ChildPrograms {
 public:
  explicit ChildPrograms(Machine& machine);
  ~ChildPrograms();

  // Replaces the backend (tests install a scripted one); the host backend is the default.
  void UseBackend(std::unique_ptr<ChildBackend> backend);
  ChildBackend& backend() { return *backend_; }
  // Tells a running child that the real terminal changed its size.
  void TerminalResized() { backend_->TerminalResized(); }

  // Programs running below the caller of the outermost load-and-execute: 0 while none runs.
  int running() const { return static_cast<int>(blocks_.size()); }
  // The prefix segment of the program running at a depth (0 = the first child).
  uint16_t psp_at(int depth) const { return blocks_.at(static_cast<size_t>(depth)); }

  // Rows of the child's screen while the first child itself runs (the rows above the lines that
  // its parent keeps for itself); 0 = the whole screen. Programs deeper down get the whole screen.
  void SetUserRows(int rows) { user_rows_ = rows; }
  int user_rows() const { return user_rows_; }

 private:
  void LoadAndExecute(Registers& regs);
  void ReturnCode(Registers& regs);
  // The memory block of a new child with its prefix; 0 when DOS has none (error in `error`).
  uint16_t AllocateChild(uint16_t environment, const std::vector<uint8_t>& tail_record, uint32_t fcb1,
                         uint32_t fcb2, DosError& error);
  void FreeChild(uint16_t psp);
  void GiveBackToParent(uint16_t child);

  Machine& machine_;
  std::unique_ptr<ChildBackend> backend_;
  std::vector<uint16_t> blocks_;
  int user_rows_ = 0;
  uint16_t return_code_ = 0;
};

}  // namespace platform
