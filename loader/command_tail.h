// The program's command tail in its program prefix (offset 80h: a length byte, then the text).
// Shared with the help viewer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {
class Library;
}

namespace loader {

// The tail with its leading blanks (character 32 only) removed; empty when the length byte is 0.
// The result lies in the library's result string.
const std::string& CommandTail(util::Library& lib);

// Writes the text as the tail: the length byte, the text, CR and a NUL byte. 0; -1 and nothing
// written when the text is longer than 125 characters.
int16_t SetCommandTail(util::Library& lib, std::string_view text);

}  // namespace loader
