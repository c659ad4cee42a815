// Subroutine start and end lines and subroutine names.
#include "common/subroutine_lines.h"

#include <array>

namespace common {
namespace {

// Device names are matched without regard to case, as DOS does.
bool SameLetters(std::string_view name, std::string_view device) {
  if (name.size() != device.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // Only name is folded, so the device passed in must already be upper case.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != device[i]) return false;
  }
  return true;
}

}  // namespace

bool StartsSubroutine(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  // The npos test must come first, since substr throws on a start past the end. The blank after
  // SUB keeps "SUBTOTAL" from matching.
  return first != std::string_view::npos && line.substr(first, 4) == "SUB ";
}

bool EndsSubroutine(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  // On a line of only blanks first equals the size, where substr still gives an empty view.
  return line.substr(first, 7) == "END SUB";
}

std::string SubroutineNameOf(std::string_view as_written) {
  // Cutting before trimming matters: "ABCDEFG HI" is cut to "ABCDEFG " and then loses its last
  // blank.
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
  // "SUB CALCULATE" gives as_written "CALCULATE" and name "CALCULAT"; a second blank after SUB
  // leaves both empty.
  result.as_written = std::string(rest.substr(0, rest.find(' ')));
  result.name = SubroutineNameOf(result.as_written);
  return result;
}

bool IsSafePieceBase(std::string_view name) {
  if (name.empty() || name.size() > kMaxSubroutineName) return false;
  constexpr std::string_view kRefused = "\\/:*?.\"<>|+=;,[] ";
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control test without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || kRefused.find(c) != std::string_view::npos) return false;
  }
  static constexpr std::array<std::string_view, 15> kDevices = {
      "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4",
      "LPT1", "LPT2", "LPT3", "LPT4", "CLOCK$", "EMMXXXX0", "CONFIG$"};
  // Devices are compared with the whole name, so "CON" is refused and "CONE" passes.
  for (const auto device : kDevices) {
    if (SameLetters(name, device)) return false;
  }
  return true;
}

}  // namespace common
