// The loader's progress line: a text centred in a field of 28 characters at row 12, column 25.
#pragma once

#include <string>
#include <string_view>

namespace loader {

inline constexpr int kProgressRow = 12;
inline constexpr int kProgressColumn = 25;
inline constexpr int kProgressField = 28;
inline constexpr int kLoadingColour = 11;  // "LOADING " lines, on black
inline constexpr int kParsingColour = 9;   // "PARSING " lines, on black

// p blanks, the text, p blanks, with p = (28 - length) / 2 rounded half to even (0 when the text
// is longer than the field).
std::string ProgressText(std::string_view text);

}  // namespace loader
