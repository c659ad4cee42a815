// Emptying and removing directory trees. Neither walks out of the tree through a symbolic link
// (the file system shows links as plain files), and neither empties a drive root wholesale.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// Deletes every file in the directory and below it; the directories stay.
[[nodiscard]] int16_t DeleteTreeFiles(Library& lib, std::string_view directory);
// Deletes the directory with everything below it; the current drive and directory are put back.
[[nodiscard]] int16_t RemoveTree(Library& lib, std::string_view directory);

}  // namespace util
