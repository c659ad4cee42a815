// Replacing occurrences and removing characters. Both build their result in the work area:
// at 8192 bytes they stop storing and leave LibError -1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

// Every occurrence of find replaced, ASCII letters compared without regard to case; count :=
// the occurrences replaced (not written when find or text is empty).
const std::string& ReplaceText(Library& lib, int16_t& count, std::string_view text,
                               std::string_view find, std::string_view replacement);

// The text without every character that occurs in set.
const std::string& RemoveChars(Library& lib, std::string_view text, std::string_view set);

}  // namespace util
