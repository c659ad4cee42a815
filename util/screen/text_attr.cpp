// Packing and unpacking of text attributes.
#include "util/screen/text_attr.h"

namespace util {

// Moves blink between foreground bit 4 and attribute bit 7, so both directions agree: 30 on 1
// packs to 0x9E, which unpacks to 30 and 1.
int16_t PackColour(int16_t foreground, int16_t background) {
  return static_cast<int16_t>((foreground & 15) | (((background & 7) | ((foreground & 16) / 2)) * 16));
}

void UnpackColour(int16_t& foreground, int16_t& background, int16_t attribute) {
  foreground = static_cast<int16_t>((attribute & 15) + ((attribute & 0x80) ? 16 : 0));
  background = static_cast<int16_t>((attribute >> 4) & 7);
}

}  // namespace util
