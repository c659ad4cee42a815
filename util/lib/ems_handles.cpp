// Interrupt 67h functions 43h (allocate) and 45h (release) with the handle table.
#include "util/lib/ems_handles.h"

#include <algorithm>

#include "platform/ems/ems_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Handles pass between the expanded-memory manager and the library's table. Allocation records
// what the manager gave, while both release paths clear the slot before they call the manager, so
// a refused release is forgotten all the same. Release narrows the manager's status to one byte,
// which stays positive in an int16_t and so apart from the negative codes made here.
uint8_t Release(Library& lib, uint16_t handle) {
  return static_cast<uint8_t>(platform::ems::Release(lib.machine(), handle));
}

}  // namespace

int16_t AllocEmsPages(Library& lib, uint16_t pages, uint16_t& handle, uint16_t& frame_segment) {
  if (lib.probes.ems_frame_segment == 0) return -1;
  uint16_t given = 0;
  if (const auto status = platform::ems::Allocate(lib.machine(), pages, given); status != platform::EmsStatus::Ok)
    return static_cast<uint8_t>(status);
  auto& table = lib.ems_handles;
  auto slot = std::find(table.begin(), table.end(), kFreeEmsSlot);
  // The manager has already allocated by now, so a failure must undo that; the caller's outputs
  // are still untouched.
  if (slot == table.end() || std::find(table.begin(), table.end(), given) != table.end()) {
    Release(lib, given);
    return -3;
  }
  *slot = given;
  handle = given;
  frame_segment = lib.probes.ems_frame_segment;
  return 0;
}

int16_t ReleaseEmsPages(Library& lib, uint16_t handle) {
  auto& table = lib.ems_handles;
  auto slot = std::find(table.begin(), table.end(), handle);
  if (handle != kFreeEmsSlot && slot != table.end()) *slot = kFreeEmsSlot;
  return Release(lib, handle);
}

void ReleaseAllEmsPages(Library& lib) {
  for (uint16_t& slot : lib.ems_handles) {
    if (slot == kFreeEmsSlot) continue;
    const uint16_t handle = slot;
    slot = kFreeEmsSlot;
    const uint8_t status = Release(lib, handle);
    // Slots after this one keep their handles recorded.
    if (status == 0x80 || status == 0x81) return;
  }
}

}  // namespace util
