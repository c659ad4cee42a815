// Writing one line to an open handle.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// Writes the text, then CR LF; no end mark. 0, or -1 (256 + code; 11 for a short write).
[[nodiscard]] int16_t WriteLine(Library& lib, int16_t handle, std::string_view text);

}  // namespace util
