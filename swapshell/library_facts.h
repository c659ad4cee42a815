// The facts that the library found at start-up and the swapping shell reads: DOS's major
// version, the mouse's button count and the expanded-memory page frame (0 = no manager).
#pragma once

#include <cstdint>

namespace util {
class Library;
}

namespace swapshell {

uint8_t DosMajorVersion(util::Library& lib);
uint16_t MouseButtons(util::Library& lib);
uint16_t EmsFrameSegment(util::Library& lib);

}  // namespace swapshell
