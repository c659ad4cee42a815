// Line splitting, whole-file reads and scratch-file replacement on the host.
#include "help/compiler/text_lines.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace help_compiler {

// Splits text into lines, joins lines into bytes, and reads or replaces whole files. Files are
// opened in binary mode, so line ends and a closing Ctrl-Z reach the splitting code, and the disk,
// unaltered.
std::vector<std::string> SplitTextLines(std::string_view text) {
  if (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(start, end - start));
    // CR LF is one line end; without this step "a\r\nb" would give an empty line between a and b.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    // After a final line end, start reaches the text's size and the loop stops, so "a\r\n" is one
    // line.
    start = end + 1;
  }
  return lines;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  // For an empty file the insertion fails on bytes, not on in, so the read succeeds with empty
  // text.
  return !in.bad();
}

std::string LineTextBytes(const std::vector<std::string>& lines, EndMark end_mark) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  if (end_mark == EndMark::kCtrlZ) bytes += '\x1A';
  return bytes;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string scratch = path + ".new";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails only
    // at this point, as well as a failed open.
    out.close();
    if (!out) {
      std::remove(scratch.c_str());
      error = scratch + ": cannot be written";
      return false;
    }
  }
  if (std::rename(scratch.c_str(), path.c_str()) != 0) {
    std::remove(scratch.c_str());
    error = path + ": cannot be replaced";
    return false;
  }
  return true;
}

}  // namespace help_compiler
