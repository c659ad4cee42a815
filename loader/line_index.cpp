// Line index of a text file, read in large buffers.
#include "loader/line_index.h"

#include <vector>

#include "loader/scan_buffer.h"
#include "util/lib/library.h"

namespace loader {

int16_t BuildLineIndex(util::Library& lib, std::span<int32_t> index, std::string_view name) {
  lib.LibError = 0;
  if (name.empty()) {
    lib.LibError = -2;
    return -1;
  }
  ScanFile file(lib, name);
  if (!file.open()) return -1;
  int32_t size = file.Size();
  if (size < 0) return -1;
  if (index.empty()) {
    lib.LibError = -3;
    return -1;
  }
  const uint32_t wanted = (static_cast<uint32_t>(size) + 47u) & ~15u;
  ScanBuffer buffer(lib, wanted);

  // The data ends before a Ctrl-Z that is the file's last byte; it is found by the last read.
  int32_t count = 0;
  std::size_t filled = 0;
  auto record = [&](int32_t start) {
    if (filled >= index.size()) return false;
    index[filled++] = start;
    return true;
  };
  std::vector<uint8_t> bytes;
  int32_t position = 0;  // 0-based position of bytes[0]
  bool after_cr = false;
  bool line_open = false;  // bytes seen since the last line end
  bool ok = record(1);
  int32_t pending_start = 0;  // a line start waiting for its first byte
  while (ok) {
    const int32_t got = file.Read(buffer, bytes);
    if (got < 0) return -1;
    if (got == 0) break;
    std::size_t usable = bytes.size();
    if (position + got == size && bytes.back() == 0x1A) --usable;
    for (std::size_t i = 0; i < usable && ok; ++i) {
      const uint8_t byte = bytes[i];
      const int32_t here = position + static_cast<int32_t>(i);
      if (after_cr) {
        after_cr = false;
        if (byte == '\n') {
          pending_start = here + 2;
          continue;
        }
      }
      if (pending_start != 0) {
        ok = record(pending_start);
        pending_start = 0;
        if (!ok) break;
      }
      if (byte == '\r' || byte == '\n') {
        ++count;
        line_open = false;
        if (byte == '\r') after_cr = true;
        pending_start = here + 2;
      } else {
        line_open = true;
      }
    }
    position += got;
    if (got < buffer.size()) break;
  }
  if (!ok) {
    lib.LibError = -3;
    return -1;
  }
  if (line_open) ++count;
  if (count == 0) {
    lib.LibError = -1;
    return -1;
  }
  return static_cast<int16_t>(count > 32767 ? 32767 : count);
}

}  // namespace loader
