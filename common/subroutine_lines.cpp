// Subroutine start and end lines and subroutine names.
#include "common/subroutine_lines.h"

namespace common {

bool StartsSubroutine(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line.substr(first, 4) == "SUB ";
}

bool EndsSubroutine(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line.substr(first, 7) == "END SUB";
}

std::string SubroutineNameOf(std::string_view as_written) {
  std::string name(as_written.substr(0, kMaxSubroutineName));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

SubroutineName NameOfSubroutineLine(std::string_view line) {
  SubroutineName result;
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return result;
  std::string_view rest = line.substr(start);
  if (rest.substr(0, 4) != "SUB ") return result;
  rest.remove_prefix(4);
  result.as_written = std::string(rest.substr(0, rest.find(' ')));
  result.name = SubroutineNameOf(result.as_written);
  return result;
}

}  // namespace common
