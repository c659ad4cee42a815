// Typed interrupt 67h calls of the expanded-memory manager: each builds the registers, calls
// through the interrupt table and hands back the manager's status (AH) with what it answered.
#pragma once

#include <cstdint>

#include "platform/ems/ems_status.h"

namespace platform {

class Machine;

namespace ems {

EmsStatus Status(Machine& m);                                                   // 40h
EmsStatus PageFrame(Machine& m, uint16_t& segment);                             // 41h
EmsStatus PageCounts(Machine& m, uint16_t& free_pages, uint16_t& total_pages);  // 42h
EmsStatus Allocate(Machine& m, uint16_t pages, uint16_t& handle);               // 43h
// 44h: logical page of handle into physical page of the frame.
EmsStatus Map(Machine& m, uint8_t physical_page, uint16_t logical_page, uint16_t handle);
EmsStatus Release(Machine& m, uint16_t handle);                                 // 45h
// 46h: the version in BCD (40h = 4.0).
EmsStatus Version(Machine& m, uint8_t& bcd);

}  // namespace ems
}  // namespace platform
