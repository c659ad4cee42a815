// `BuildLineIndex`: the 1-based start positions of the lines of a text file, for readers that
// jump to a line (the splitter, the help viewer's help file). Line ends as every reader sees
// them: CR LF, a lone CR or a lone LF; an unterminated last line is a line; a Ctrl-Z that is the
// file's last byte is its end mark.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace util {
class Library;
}

namespace loader {

// Fills index with line starts (element 0 = 1) and returns the number of lines, as LineCount
// counts them. -1 on failure with LibError: -2 empty name, -3 more lines than elements (the
// elements filled so far stay valid), -1 an empty file, 256 + DOS code on a DOS failure.
int16_t BuildLineIndex(util::Library& lib, std::span<int32_t> index, std::string_view name);

}  // namespace loader
