// The image in expanded memory: one 16 KB logical page per block, mapped into physical page 0
// of the frame in turn. A busy manager is asked again a bounded number of times.
#include "platform/ems/ems_calls.h"
#include "platform/machine/machine.h"
#include "swapshell/ems_queries.h"
#include "swapshell/swap_kernel.h"
#include "util/lib/library.h"

namespace swapshell {

namespace ems = platform::ems;

namespace {

constexpr uint32_t kPageBytes = 16384;
constexpr int kBusyRetries = 100;

// Asks the manager again while it answers busy; true when it did the work.
template <typename Call>
bool Retrying(Call call) {
  for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
    const platform::EmsStatus status = call();
    if (status != platform::EmsStatus::Busy) return status == platform::EmsStatus::Ok;
  }
  return false;
}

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

int16_t SwapKernel::CopyImageToEms() {
  uint16_t handle = 0;
  if (!Retrying([&] { return ems::Allocate(machine_, blocks_, handle); })) return 1;
  ems_handle_ = handle;
  ems_allocated_ = blocks_;
  platform::MemoryImage& m = machine_.memory();
  for (uint16_t page = 0; page < blocks_; ++page) {
    if (!Retrying([&] { return ems::Map(machine_, 0, page, ems_handle_); })) {
      // The pages are given back: nothing will read them.
      Retrying([&] { return ems::Release(machine_, ems_handle_); });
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
    if (!Retrying([&] { return ems::Map(machine_, 0, page, ems_handle_); })) {
      ok = false;
      break;
    }
    uint32_t count = std::min(remaining, kPageBytes);
    m.Copy((uint32_t{region_start_} << 4) + page * kPageBytes, uint32_t{ems_frame_} << 4, count);
    remaining -= count;
  }
  if (!ok) return false;
  Retrying([&] { return ems::Release(machine_, ems_handle_); });
  ems_handle_ = 0;
  ems_allocated_ = 0;
  return true;
}

}  // namespace swapshell
