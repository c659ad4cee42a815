// The keyboard BIOS (interrupt 16h) and mouse driver (interrupt 33h) calls that the viewer's
// input routines make, over the platform's typed calls.
#pragma once

#include <cstdint>
#include <optional>

namespace util {
class Library;
}

namespace help {

// Whether the BIOS marks a 101-key keyboard (0040:0096 bit 4) and no Alt-keypad number is being
// typed (0040:0019 is 0): then the enhanced services are asked.
bool UseEnhancedKeyboard(util::Library& lib);
// The waiting key word without taking it; nullopt when none is waiting.
std::optional<uint16_t> BiosPeekKey(util::Library& lib, bool enhanced);
uint16_t BiosReadKey(util::Library& lib, bool enhanced);
uint8_t BiosShiftFlags(util::Library& lib);

struct MouseReport {
  uint16_t buttons = 0;  // bit 0 left, bit 1 right
  uint16_t x = 0, y = 0; // pixels; a text cell is 8 x 8
};

void DriverShowPointer(util::Library& lib);
void DriverHidePointer(util::Library& lib);
MouseReport DriverMouseState(util::Library& lib);
void DriverSetPosition(util::Library& lib, uint16_t x, uint16_t y);
void DriverSetLimits(util::Library& lib, uint16_t min_x, uint16_t max_x, uint16_t min_y, uint16_t max_y);
void DriverHideInRegion(util::Library& lib, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);

}  // namespace help
