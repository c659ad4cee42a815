// Ending a program. DOS's terminate call does not return to its caller; here it unwinds to the
// program's main, which restores the terminal and ends the process with the code.
#pragma once

#include <cstdint>

namespace platform {

struct ProgramExit {
  uint8_t code;
};

}  // namespace platform
