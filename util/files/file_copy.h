// Copying and appending one file to another in large blocks.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// Makes the destination a copy of the source with the source's attributes; the copy gets the
// source's date and time when it is complete. Refuses a destination that is the source itself.
[[nodiscard]] int16_t CopyFile(Library& lib, std::string_view source, std::string_view destination);
// Appends the source to the destination (made when missing); ctrlZ non-zero: a Ctrl-Z that
// ends the destination is overwritten. Refuses a destination that is the source itself.
[[nodiscard]] int16_t AppendFile(Library& lib, int16_t ctrlZ, std::string_view source, std::string_view destination);

}  // namespace util
