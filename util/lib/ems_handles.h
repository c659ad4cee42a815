// The library's expanded-memory allocation and release entries, which keep every handle they
// obtain in the 30-slot EMS handle table so that the clean-up releases what is left.
#pragma once

#include <cstdint>

namespace util {

class Library;

// 0 with the handle and the page-frame segment; -1 when no manager is known (no page frame
// found yet); the manager's error code when it refuses; -3 when the handle cannot be recorded
// (table full, or recorded already): its pages are given back.
int16_t AllocEmsPages(Library& lib, uint16_t pages, uint16_t& handle, uint16_t& frame_segment);
// Forgets the handle and releases it: 0, or the manager's error code.
int16_t ReleaseEmsPages(Library& lib, uint16_t handle);
// The clean-up's step: releases every recorded handle; a manager software or hardware failure
// (80h, 81h) ends the walk, other failures go on with the next slot.
void ReleaseAllEmsPages(Library& lib);

}  // namespace util
