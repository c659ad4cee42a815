// The image in expanded memory: one 16 KB logical page per block, mapped into physical page 0
// of the frame in turn. A busy manager is asked again a bounded number of times.
#include "platform/machine/machine.h"
#include "swapshell/ems_queries.h"
#include "swapshell/swap_kernel.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::Registers;

namespace {

constexpr uint32_t kPageBytes = 16384;
constexpr uint8_t kBusy = 0x82;
constexpr int kBusyRetries = 100;

}  // namespace

void SwapKernel::ProbeEms() {
  ems_frame_ = 0;
  ems_free_pages_ = 0;
  if (EmsVersion(lib_) < 320) return;
  int16_t free_pages = EmsFreePages(lib_);
  if (free_pages <= 0) return;
  ems_free_pages_ = static_cast<uint16_t>(free_pages);
  ems_frame_ = static_cast<uint16_t>(EmsPageFrame(lib_));
}

bool SwapKernel::EmsCall(Registers& regs) {
  Registers asked = regs;
  for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
    regs = asked;
    machine_.Interrupt(0x67, regs);
    if (regs.ah() != kBusy) return regs.ah() == 0;
  }
  return false;
}

int16_t SwapKernel::CopyImageToEms() {
  Registers alloc;
  alloc.set_ah(0x43);
  alloc.bx = blocks_;
  if (!EmsCall(alloc)) return 1;
  ems_handle_ = alloc.dx;
  ems_allocated_ = blocks_;
  platform::MemoryImage& m = machine_.memory();
  for (uint16_t page = 0; page < blocks_; ++page) {
    Registers map;
    map.ax = 0x4400;
    map.bx = page;
    map.dx = ems_handle_;
    if (!EmsCall(map)) {
      // The pages are given back: nothing will read them.
      Registers release;
      release.set_ah(0x45);
      release.dx = ems_handle_;
      EmsCall(release);
      ems_handle_ = 0;
      ems_allocated_ = 0;
      return -2;
    }
    m.Copy(uint32_t{ems_frame_} << 4, (uint32_t{region_start_} << 4) + page * kPageBytes, kPageBytes);
  }
  return 0;
}

bool SwapKernel::CopyImageFromEms() {
  platform::MemoryImage& m = machine_.memory();
  uint32_t remaining = (uint32_t{end_of_program_} - region_start_) << 4;
  bool ok = true;
  for (uint16_t page = 0; ok && remaining > 0; ++page) {
    Registers map;
    map.ax = 0x4400;
    map.bx = page;
    map.dx = ems_handle_;
    if (!EmsCall(map)) {
      ok = false;
      break;
    }
    uint32_t count = std::min(remaining, kPageBytes);
    m.Copy((uint32_t{region_start_} << 4) + page * kPageBytes, uint32_t{ems_frame_} << 4, count);
    remaining -= count;
  }
  if (!ok) return false;
  Registers release;
  release.set_ah(0x45);
  release.dx = ems_handle_;
  EmsCall(release);
  ems_handle_ = 0;
  ems_allocated_ = 0;
  return true;
}

}  // namespace swapshell
