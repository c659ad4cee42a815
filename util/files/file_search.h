// Questions answered by directory searches: a file's size, how many entries match, whether a
// directory or a file exists, and an eight-letter name that no entry of a directory uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

int32_t FileSize(Library& lib, std::string_view name);
// attr: the low byte is the DOS mask; bit 8 set leaves out entries whose attribute byte is 0.
int16_t FileCount(Library& lib, std::string_view name_pattern, int16_t attr);
int16_t DirExists(Library& lib, std::string_view path);
int16_t FileExists(Library& lib, std::string_view name_pattern);
// Eight capital letters, consonant and vowel in turn; LibError is not cleared on entry.
std::string& UniqueFileName(Library& lib, std::string_view directory);
// A name of the same kind that no entry of the directory has, checked by that name alone where
// UniqueFileName keeps clear of every extension of it: a scratch name that one lookup proves
// free, also in a directory of ten thousand pieces. Empty, with LibError set, when none is found.
std::string FreeFileName(Library& lib, std::string_view directory);

}  // namespace util
