// Text search in a file.
#include "loader/find_in_file.h"

#include <vector>

#include "loader/scan_buffer.h"
#include "util/lib/library.h"

namespace loader {

namespace {
// Searches a file window by window, comparing the text at each offset, with ASCII letters folded
// to upper case unless the search is exact. Each round seeks, reads and scans; the next window
// starts early enough to catch a match that crosses the border.
uint8_t Fold(uint8_t byte) { return byte >= 'a' && byte <= 'z' ? byte - 32 : byte; }
}  // namespace

int32_t FindInFile(util::Library& lib, int16_t exact, int32_t& start, std::string_view text,
                   std::string_view name) {
  lib.LibError = 0;
  if (name.empty()) {
    lib.LibError = -3;
    return -1;
  }
  if (text.empty()) {
    lib.LibError = -2;
    return -1;
  }
  ScanFile file(lib, name);
  if (!file.open()) return -1;
  ScanBuffer buffer(lib, 65520);
  if (buffer.size() < text.size()) {
    lib.LibError = -1;
    return -1;
  }
  const auto same = [exact](uint8_t a, uint8_t b) { return exact != 0 ? a == b : Fold(a) == Fold(b); };
  // A start of 0, 1 or below means the file's first byte.
  uint32_t position = start > 1 ? static_cast<uint32_t>(start - 1) : 0;
  std::vector<uint8_t> bytes;
  for (;;) {
    if (!file.Seek(position)) return -1;
    const int32_t got = file.Read(buffer, bytes);
    if (got < 0) return -1;
    if (static_cast<std::size_t>(got) < text.size()) break;
    // The last offset where the text still fits; the test above keeps the subtraction from
    // wrapping.
    const std::size_t last = bytes.size() - text.size();
    for (std::size_t i = 0; i <= last; ++i) {
      if (!same(bytes[i], static_cast<uint8_t>(text[0]))) continue;
      std::size_t j = 1;
      while (j < text.size() && same(bytes[i + j], static_cast<uint8_t>(text[j]))) ++j;
      if (j == text.size()) return static_cast<int32_t>(position + i + 1);
    }
    if (got < buffer.size()) break;
    // With 65520 bytes read and a text of 5, last is 65515 and the position moves by 65516, so the
    // final 4 bytes are read again.
    position += static_cast<uint32_t>(last + 1);
  }
  lib.LibError = -1;
  return -1;
}

}  // namespace loader
