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

}  // namespace common
