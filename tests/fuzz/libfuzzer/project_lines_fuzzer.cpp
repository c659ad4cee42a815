// libFuzzer entry: the bytes as a module divided into pieces, and each line as a project line and
// a piece-map line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/project_file.h"
#include "common/sub_map.h"
#include "loader/module_division.h"

// Nothing is checked here; an input fails only by a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  // The <= gives an empty input one empty line, and a text that ends in a line feed one more at
  // its end. Without a further line feed, min turns npos into the size, and from then passes it
  // and ends the loop.
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    lines.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  for (const std::string& line : lines) {
    (void)common::ClassifyProjectLine(line);
    (void)common::PieceFileName(line);
    (void)common::BaseName(common::BareName(line));
  }
  if (const auto division = loader::DivideModule(lines)) {
    // Joins the module's and the subroutines' ranges, so that a range outside the module would be
    // read.
    std::vector<loader::LineRange> ranges = division->module_text;
    for (const loader::SubroutinePiece& sub : division->subroutines) ranges.push_back(sub.lines);
    std::string bytes;
    loader::AppendPieceText(lines, ranges, bytes);
  }
  return 0;
}
