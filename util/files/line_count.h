// Counting the lines of a named file the way ReadLine reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace util {

class Library;

// The number of lines ReadLine returns for the file; -1 for a file without lines (LibError -1),
// a file that cannot be opened or read (256 + code) or an empty name (LibError -2).
int32_t LineCount(Library& lib, std::string_view name);

// CR bytes plus LF bytes minus CR LF pairs in the bytes: the line ends that lie wholly inside.
size_t CountLineEnds(const uint8_t* bytes, size_t size);

}  // namespace util
