// Typed calls of the BIOS's configuration services, through the interrupt table.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

namespace bios {

uint16_t EquipmentList(Machine& m);  // 11h: the equipment word
uint16_t MemorySizeKb(Machine& m);   // 12h: conventional memory in KB

}  // namespace bios
}  // namespace platform
