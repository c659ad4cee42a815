// A module put together again from its pieces: the module's text piece, then for each of its
// subroutines in piece-map order the separator line and the subroutine's piece. Saving, the
// translator and printing all reassemble this one way; the loader's division is its inverse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace util {
class Library;
}

namespace editor {

// 76 blanks: the line written before every subroutine; the loader ends the module text at it.
inline constexpr std::string_view kSeparatorLine =
    "                                                                            ";

// One module-list entry of the piece map with the subroutine lines that follow it.
struct MapModule {
  std::string map_line;                  // "MAIN.TPS" or "NOTES.TXT"
  std::vector<std::string> subroutines;  // the names after "~"
};

// The modules of the piece map's lines in order; empty lines and lines that name no piece are
// passed over, and subroutine lines before any module line belong to none.
std::vector<MapModule> ModulesOfSubMap(const std::vector<std::string>& map_lines);

// One line of the reassembly and the subroutine piece it comes from (empty for the module text,
// a text file and the separators).
using ReassembledLineSink =
    std::function<void(std::string_view line, std::string_view subroutine)>;

struct ReassemblyResult {
  std::vector<std::string> missing_pieces;  // piece paths that do not exist: they add nothing
  bool read_failed = false;                 // a piece that exists could not be read
};

// Every line of the module, each piece read whole by the line rules (every line end, an
// unterminated last line is a line, only a final Ctrl-Z ends the data).
ReassemblyResult ReassembleModule(util::Library& lib, int16_t open_mode, std::string_view temp_dir,
                                  const MapModule& module, const ReassembledLineSink& sink);

}  // namespace editor
