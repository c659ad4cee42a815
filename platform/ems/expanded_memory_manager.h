// The expanded-memory manager behind interrupt 67h, functions 40h to 46h: status, page frame,
// page counts, allocate, map, release, version. Pages live in host memory; mapping copies a page
// into its place in the frame (and the frame's bytes back to the page it replaces), so the
// machine's memory at the frame is what a program reads and writes. The device "EMMXXXX0" that
// programs open to find the manager is the file services' (they ask present() and ready()).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ems/ems_status.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;

class ExpandedMemoryManager {
 public:
  static constexpr uint32_t kPageBytes = 16384;
  static constexpr int kPhysicalPages = 4;
  static constexpr uint16_t kMaxHandles = 255;

  explicit ExpandedMemoryManager(Machine& machine);

  bool present() const { return version_ != 0; }
  // The driver's output status, as device control 4407h reports it.
  bool ready() const { return present(); }
  uint16_t frame_segment() const { return frame_segment_; }
  uint16_t free_pages() const;
  uint16_t total_pages() const { return total_pages_; }

  // The next call (of function, or of any function) fails with code; 82h (busy) among them.
  void InjectError(EmsStatus code, std::optional<uint8_t> function = std::nullopt);

 private:
  struct Handle {
    bool open = false;
    std::vector<std::array<uint8_t, kPageBytes>> pages;
  };
  struct Mapping {
    uint16_t handle = 0;
    uint16_t page = 0;
    bool mapped = false;
  };

  void Dispatch(Registers& regs);
  EmsStatus Allocate(Registers& regs);
  EmsStatus Map(Registers& regs);
  EmsStatus Release(Registers& regs);
  void Unmap(int physical);
  uint32_t FrameLinear(int physical) const;

  Machine& machine_;
  uint8_t version_;
  uint16_t frame_segment_;
  uint16_t total_pages_;
  uint16_t free_pages_at_start_;
  std::vector<Handle> handles_;
  std::array<Mapping, kPhysicalPages> mappings_{};
  std::optional<EmsStatus> injected_;
  std::optional<uint8_t> injected_function_;
};

}  // namespace platform
