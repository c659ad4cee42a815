// List files (the piece map, the module list, the word lists, the state file): every line its
// bytes and CR LF, a file saved as a whole array ending in one Ctrl-Z. Reading, appending one
// line, and saving afresh through the library's safe replacement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {
class Library;
}

namespace common {

// Every line of the file as the line reader returns them (empty lines included); nullopt, with
// LibError, when the file is missing or cannot be read to its end.
std::optional<std::vector<std::string>> ReadListLines(util::Library& lib, std::string_view path);

// The lines of a file in one buffer, so that a module of thousands of lines costs no allocation
// per line. The views of Lines() last while the text is neither changed nor moved.
class ListText {
 public:
  void Add(std::string_view line);
  std::vector<std::string_view> Lines() const;

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

// The same lines as ReadListLines, kept in one buffer.
std::optional<ListText> ReadListText(util::Library& lib, std::string_view path);

// One line appended as an array of one element (overwriting the file's end mark; the file is
// made when missing). 0, or -1 with LibError; a failed append may leave part of the line.
[[nodiscard]] int16_t AppendListLine(util::Library& lib, std::string_view path, std::string_view line);

// The file replaced by the lines as one array (each line and CR LF, then one Ctrl-Z), through a
// scratch file: on failure the file keeps its bytes. 0, or -1 with LibError.
[[nodiscard]] int16_t SaveListLines(util::Library& lib, std::string_view path,
                                    const std::vector<std::string>& lines);

}  // namespace common
