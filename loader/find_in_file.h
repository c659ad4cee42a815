// `FindInFile`: the first place of a text in a file, searched in large buffers that overlap so
// that a match across two reads is found.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {
class Library;
}

namespace loader {

// From the 1-based position start (0 counts as 1): the 1-based position of the first match, or
// -1. exact non-zero compares bytes exactly; 0 compares the letters A to Z without case.
// LibError: -3 empty file name, -2 empty search text, -1 no match, 256 + DOS code.
int32_t FindInFile(util::Library& lib, int16_t exact, int32_t& start, std::string_view text,
                   std::string_view name);

}  // namespace loader
