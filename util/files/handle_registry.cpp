// Entering, removing and closing the registered handles.
#include "util/files/handle_registry.h"

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "util/lib/library.h"

namespace util {

// Keeps handles in a fixed table searched from the front, with -1 marking a free entry that the
// next new handle may take. The closing routine walks the same table and empties it.
bool HandleRegistry::Enter(int16_t handle) {
  if (Contains(handle)) return true;
  auto it = std::find(entries_.begin(), entries_.end(), kFree);
  if (it == entries_.end()) return false;
  *it = handle;
  return true;
}

bool HandleRegistry::Remove(int16_t handle) {
  auto it = std::find(entries_.begin(), entries_.end(), handle);
  // A search for -1 would match a free entry, so that value is refused.
  if (handle == kFree || it == entries_.end()) return false;
  *it = kFree;
  return true;
}

bool HandleRegistry::Contains(int16_t handle) const {
  return handle != kFree && std::find(entries_.begin(), entries_.end(), handle) != entries_.end();
}

size_t HandleRegistry::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](int16_t h) { return h != kFree; }));
}

void CloseAllRegistered(Library& lib) {
  CriticalGuard guard(lib);
  for (int16_t& handle : lib.handles.entries_) {
    if (handle == HandleRegistry::kFree) continue;
    const auto dos_handle = static_cast<uint16_t>(handle);
    handle = HandleRegistry::kFree;
    // A close that fails does not stop the loop, and its entry stays free.
    RecordDosError(lib, platform::dos::Close(lib.machine(), dos_handle));
  }
}

}  // namespace util
