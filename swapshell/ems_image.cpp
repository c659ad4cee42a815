// The image in expanded memory: one 16 KB logical page per block, mapped into physical page 0
// of the frame in turn. A busy manager is asked again a bounded number of times.
#include <algorithm>

#include "platform/ems/ems_calls.h"
#include "platform/machine/machine.h"
#include "swapshell/ems_queries.h"
#include "swapshell/image_store.h"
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

void EmsImage::Probe() {
  frame_ = 0;
  free_pages_ = 0;
  if (EmsVersion(lib_) < 320) return;
  int16_t free_pages = EmsFreePages(lib_);
  if (free_pages <= 0) return;
  free_pages_ = static_cast<uint16_t>(free_pages);
  frame_ = static_cast<uint16_t>(EmsPageFrame(lib_));
}

int16_t EmsImage::CopyIn(const ImageRegion& region) {
  uint16_t handle = 0;
  if (!Retrying([&] { return ems::Allocate(machine_, region.blocks, handle); })) return 1;
  handle_ = handle;
  platform::MemoryImage& m = machine_.memory();
  for (uint16_t page = 0; page < region.blocks; ++page) {
    if (!Retrying([&] { return ems::Map(machine_, 0, page, handle_); })) {
      // The pages are given back: nothing will read them.
      Retrying([&] { return ems::Release(machine_, handle_); });
      handle_ = 0;
      return -2;
    }
    m.Copy(uint32_t{frame_} << 4, (uint32_t{region.start} << 4) + page * kPageBytes, kPageBytes);
  }
  return 0;
}

bool EmsImage::CopyOut(const ImageRegion& region) {
  platform::MemoryImage& m = machine_.memory();
  uint32_t remaining = (uint32_t{region.end} - region.start) << 4;
  bool ok = true;
  for (uint16_t page = 0; ok && remaining > 0; ++page) {
    if (!Retrying([&] { return ems::Map(machine_, 0, page, handle_); })) {
      ok = false;
      break;
    }
    uint32_t count = std::min(remaining, kPageBytes);
    m.Copy((uint32_t{region.start} << 4) + page * kPageBytes, uint32_t{frame_} << 4, count);
    remaining -= count;
  }
  if (!ok) return false;
  Retrying([&] { return ems::Release(machine_, handle_); });
  handle_ = 0;
  return true;
}

}  // namespace swapshell
