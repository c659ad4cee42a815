// The lines that start and end a subroutine and the name a subroutine goes by. The loader divides
// modules by these rules and the translator turns the same lines into labels, so the two agree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::size_t kMaxSubroutineName = 8;

// Byte-wise and case-sensitive: "SUB " after leading blanks; "END SUB" after blanks and tabs.
bool StartsSubroutine(std::string_view line);
bool EndsSubroutine(std::string_view line);

struct SubroutineName {
  std::string as_written;  // the characters after "SUB " up to the next blank
  std::string name;        // cut to 8 characters, trailing blanks removed
};

// The name of a line that starts a subroutine (leading blanks, then "SUB ").
SubroutineName NameOfSubroutineLine(std::string_view line);
// A written name as a subroutine goes by it: cut to 8 characters, trailing blanks removed.
std::string SubroutineNameOf(std::string_view as_written);

// True when the name can be a DOS base name on its own: 1 to 8 characters, none of them a path
// separator, drive colon, wildcard, dot, blank, control or other character DOS refuses, and not
// a device name. Any other name gets a generated piece name, so a piece never lands outside
// TEMP\ or on a device.
bool IsSafePieceBase(std::string_view name);

}  // namespace common
