// Division of a module's lines into its module text and one piece per subroutine. A subroutine
// runs from a line that starts with "SUB " (after leading blanks) through the first line that
// starts with "END SUB" (after leading blanks and tabs). No source line is lost: comment lines
// above the first subroutine stay in the module text, lines between subroutines stay at the end
// of the piece before them; only the empty line that closes the module text and the trailing
// empty lines of each gap are dropped, so a module the editor reassembled divides the same way.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/subroutine_lines.h"

namespace loader {

using common::EndsSubroutine;
using common::StartsSubroutine;

// Nothing left after removing blanks, tabs and NUL bytes from both ends.
bool IsEmptyLine(std::string_view line);

// Each TAB becomes five blanks (no tab stops).
std::string ExpandTabs(std::string_view line);

// Lines [begin, end) of the module.
struct LineRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const LineRange&) const = default;
};

struct SubroutinePiece {
  std::size_t start_line = 0;  // the "SUB " line
  LineRange lines;             // the subroutine and the kept lines of the gap after it
};

struct Division {
  std::vector<LineRange> module_text;  // one or two ranges (the closing empty line left out)
  std::vector<SubroutinePiece> subroutines;
};

// nullopt when no line starts a subroutine: the module is then taken whole.
std::optional<Division> DivideModule(std::span<const std::string_view> lines);
std::optional<Division> DivideModule(const std::vector<std::string>& lines);

// The piece's bytes: every line of the ranges with its tabs expanded, each followed by CR LF. A
// line that its expanded tabs would make start a subroutine keeps its tabs, so that the saved
// module divides the same way again.
void AppendPieceText(std::span<const std::string_view> lines, const std::vector<LineRange>& ranges,
                     std::string& out);
void AppendPieceText(const std::vector<std::string>& lines, const std::vector<LineRange>& ranges,
                     std::string& out);

}  // namespace loader
