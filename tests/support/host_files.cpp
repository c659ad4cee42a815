// End-to-end helpers over host files and the pty's screen.
#include "tests/support/host_files.h"

#include <fstream>
#include <sstream>

namespace testing_support {

// Moves whole host files as raw bytes and searches an emulated screen for text. A file that cannot
// be opened reads as an empty string, so callers cannot tell it from an empty file. WhereOnScreen
// turns byte offsets within a row into zero-based screen columns.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string HostToDosPath(const std::string& host) {
  std::string dos = "C:";
  for (char c : host) dos += c == '/' ? '\\' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return dos;
}

std::string ScreenText(const VirtualTerminal& screen) {
  std::string text;
  for (int row = 0; row < screen.rows(); ++row) text += screen.RowText(row) + "\n";
  return text;
}

std::optional<std::pair<int, int>> WhereOnScreen(const VirtualTerminal& screen, const std::string& text,
                                                 int min_col) {
  for (int row = 0; row < screen.rows(); ++row) {
    const std::string line = screen.RowText(row);
    // A match left of min_col does not end the search of the row; later matches are tried too.
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
      int column = 0;
      // Continuation bytes (10xxxxxx) are not counted: after one two-byte character and "=", the
      // next character is at byte 3 but column 2.
      for (size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
      if (column >= min_col) return std::make_pair(row, column);
    }
  }
  return std::nullopt;
}

}  // namespace testing_support
