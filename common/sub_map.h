// The piece map SUBMAP.DAT and the piece files it names in TEMP\: a module line (MAIN.TPS or
// NOTES.TXT), followed for a module by one "~" line per subroutine. The existence of a piece
// file is the duplicate test of both programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr char kSubroutineMark = '~';
inline constexpr std::string_view kModuleExtension = ".TPS";
inline constexpr std::string_view kTextExtension = ".TXT";
inline constexpr std::string_view kModulePieceExtension = ".MOD";
inline constexpr std::string_view kSubroutinePieceExtension = ".SUB";

inline bool IsSubroutineLine(std::string_view line) {
  return !line.empty() && line.front() == kSubroutineMark;
}

// The piece file name (in TEMP\) of a piece-map line: "~" + name gives name.SUB, a line ending in
// ".TXT" the line itself, a line ending in ".TPS" its text before the first "." + ".MOD".
// nullopt for a line that names no piece (empty lines included).
std::optional<std::string> PieceFileName(std::string_view map_line);

// The text of a file name before its first ".".
std::string_view BaseName(std::string_view file_name);

// The text after the last "\" or "/" of a path (the whole path when it holds none): DOS takes
// either as a directory separator, so a piece name never climbs out of TEMP\.
std::string_view BareName(std::string_view path);

}  // namespace common
