// TextAttr: a text colour attribute byte. Foreground 0 to 15 in bits 0 to 3, background 0 to 7
// in bits 4 to 6, blink in bit 7; a foreground of 16 to 31 means the colour with blink.
#pragma once

#include <cstdint>

namespace util {

// Higher background bits are dropped.
int16_t PackColour(int16_t foreground, int16_t background);
// foreground := the low four bits, + 16 when the blink bit is set; background := bits 4 to 6.
void UnpackColour(int16_t& foreground, int16_t& background, int16_t attribute);

}  // namespace util
