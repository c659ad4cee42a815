// Finding characters and counting fields. Positions are 1-based; 0 means none. No routine
// reads outside the text, whatever start or skip it is given.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

// Fields separated by any of the delimiters; -1 when delimiters is empty.
int16_t CountFields(std::string_view text, std::string_view delimiters);

// The first character with the code (its low byte) at or after start (0 counts as 1).
int16_t InStrChr(int16_t start, int16_t code, std::string_view text);

// The last character with the code, the search starting skip - 1 characters before the end
// (0 counts as 1).
int16_t InStrChrRev(int16_t skip, int16_t code, std::string_view text);

// The first character at or after start that occurs in set; start := its position in set.
int16_t FindFirstOf(int16_t& start, std::string_view set, std::string_view text);

}  // namespace util
