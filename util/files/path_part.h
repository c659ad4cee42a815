// The parts of a path and file name, and the program's own path and a drive's volume label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

// "\", "/" and ":" separate the parts of a path.
bool IsPathSeparator(char c);
// part 1 drive, 2 directory, 3 drive and directory, 4 name, 5 extension, 6 file name.
std::string& PathPart(Library& lib, int16_t part, std::string_view name_pattern);
// The full path of the running program, from the end of its environment block.
std::string& ProgramPath(Library& lib);
// The label of a drive (0 = current, 1 = A), empty when it has none.
std::string& VolumeLabel(Library& lib, int16_t drive);

}  // namespace util
