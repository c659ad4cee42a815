// Extended and expanded memory: what the drivers offer.
#pragma once

#include <cstdint>

namespace util {

class Library;

// Largest free extended-memory block in KB; 0 without a driver or under DOS before 3.0.
uint16_t ProbeXms(Library& lib);
// Free 16 KB pages of the expanded-memory manager, 0 without a usable one (version 3.2 or
// later); keeps the page frame, so that later calls only ask for the page counts.
uint16_t ProbeEmsFreePages(Library& lib);

}  // namespace util
