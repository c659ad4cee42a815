// Screen rows as text for tests: the characters of the displayed page, and a row writer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/machine.h"

namespace testing_support {

// The characters of one row of the displayed page, trailing blanks removed.
std::string ScreenRow(platform::Machine& machine, int row);
// Writes text with an attribute straight into video memory of page 0.
void PokeRow(platform::Machine& machine, int row, const std::string& text, uint8_t attr = 0x07);

}  // namespace testing_support
