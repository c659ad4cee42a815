// Typed calls that find the extended-memory driver through the multiplex interrupt and ask it
// for its free memory through its entry.
#pragma once

#include <cstdint>

#include "platform/machine/far_pointer.h"

namespace platform {

class Machine;

namespace xms {

bool DriverPresent(Machine& m);    // 2Fh, AX = 4300h: AL = 80h
FarPtr DriverEntry(Machine& m);    // 2Fh, AX = 4310h: ES:BX
// Function 08h through the entry: the largest free block in KB (AX); error holds BL (0 = none).
uint16_t LargestFreeKb(Machine& m, FarPtr entry, uint8_t& error);

}  // namespace xms
}  // namespace platform
