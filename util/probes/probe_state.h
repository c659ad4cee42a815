// The machine probes' kept answers, part of the library's run-wide state.
#pragma once

#include <cstdint>

#include "platform/machine/far_pointer.h"

namespace util {

struct ProbeState {
  // The extended-memory driver's entry; xms_no_driver until a driver is found.
  platform::FarPtr xms_entry{};
  platform::FarPtr xms_no_driver{};
  // The expanded-memory page frame; 0 = no usable manager found yet. The clean-up keeps it.
  uint16_t ems_frame_segment = 0;
  // -1 once a coprocessor was found; 0 = not found or absent (asked again).
  int16_t coprocessor = 0;
  // 0 = not asked yet.
  int16_t processor_class = 0;
};

}  // namespace util
