// One syntax check over an item file: every line read (however long, and a last line without a
// line end), the rules run, the report built. No screen: the command around it shows the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace util {
class Library;
}

namespace editor {

// The item file of a subroutine-list entry (its text without leading blanks): a text file's
// piece, a module's text piece, or a subroutine's piece.
std::string SyntaxItemPath(std::string_view temp_dir, std::string_view item_name);

struct SyntaxCheckResult {
  bool opened = false;  // false: the file is missing or holds no line
  int32_t findings = 0;
  std::string report;
};

// every_tenth_row runs at rows 10, 20, ... (the progress dots).
SyntaxCheckResult CheckItemFile(util::Library& lib, int16_t open_mode, std::string_view item_path,
                                std::string_view item_name,
                                const std::function<void()>& every_tenth_row);

}  // namespace editor
