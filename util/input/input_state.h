// The kept state of the keyboard, printer, sound and delay routines, part of the library's
// run-wide state.
#pragma once

#include <cstdint>

namespace util {

// The sound switch itself is Library::sound_on.
struct SoundState {
  // The tune calibration; 0 = not calibrated yet.
  uint16_t calibrated_loops = 0;
  uint16_t default_note_loops = 0;
  // The loop rate that CalibrateDelay found; 0 = none yet.
  uint16_t loop_rate = 0;
  // The sweep being played.
  uint16_t sweep_start = 0;
  uint16_t sweep_end = 0;
  int16_t sweep_step = 0;
};

struct TimeSliceState {
  bool looked_up = false;  // the multiplex vector was read
  bool present = false;    // and it was not null
};

}  // namespace util
