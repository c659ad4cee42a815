// The running program's DOS environment block: its variables ("NAME=value", each ended by NUL,
// the list ended by an empty one) and the program path that DOS puts behind them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

// DOS scans no further than this for the end of the variables.
inline constexpr uint32_t kEnvironmentScanBytes = 32767;

// The linear address of the block, whose segment stands in the program prefix.
uint32_t EnvironmentBlock(Library& lib);
// The value of the variable `name` (letters compared without case, as DOS stores names in upper
// case), as ResultString. Not set: the empty text with LibError -1; a block whose variables do
// not end within the scan: the empty text with LibError -2.
std::string& EnvironmentValue(Library& lib, std::string_view name);

}  // namespace util
