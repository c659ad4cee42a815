// The delay calibration: times a run of AAM instructions with timer channel 0 so that the
// shortest note lasts about as long on every processor.
#pragma once

#include <cstdint>

namespace util {

class Library;

// MeasureLoopRate(ProcessorClass), kept as the loop rate.
uint16_t CalibrateDelay(Library& lib);
// The loop rate for a processor code; 0 when no memory block can be had. Saturates at 65535
// where the quotient would not fit or the measured time is not above the call's own.
uint16_t MeasureLoopRate(Library& lib, int16_t processor_code);
// Calibrates when the default note loops are 0 (as a tune does) and gives the loop count.
uint32_t CalibratedLoopCount(Library& lib);
// The calibration step of every tune: calibrates only while the default note loops are 0.
void CalibrateWhenNeeded(Library& lib);

}  // namespace util
