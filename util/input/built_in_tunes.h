// The built-in tunes, one table of records {-n, note count, (frequency, duration) x count}.
#pragma once

#include <cstdint>
#include <span>

namespace util {

// The count and notes of tune n (1 to 11) as a ToneTable; empty for any other n.
std::span<const uint16_t> FindBuiltInTune(int16_t n);

}  // namespace util
