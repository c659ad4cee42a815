// WriteLine: the text and CR LF through the work area.
#include "util/files/line_writer.h"

#include <algorithm>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Writes bytes through the work area in pieces that fit it; false on a failure or a short write
// (LibError 11).
bool WriteThroughWorkArea(Library& lib, uint16_t handle, std::string_view bytes) {
  while (!bytes.empty()) {
    auto piece = static_cast<uint16_t>(std::min<size_t>(bytes.size(), kWorkAreaSize));
    lib.machine().memory().WriteBlock(lib.work_area().Linear(),
                                      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), piece));
    uint16_t written = 0;
    if (dos::Write(lib, handle, lib.work_area(), piece, written) != 0) return false;
    if (written < piece) {
      lib.LibError = 11;
      return false;
    }
    bytes.remove_prefix(piece);
  }
  return true;
}

}  // namespace

int16_t WriteLine(Library& lib, int16_t handle, std::string_view text) {
  lib.LibError = 0;
  CriticalGuard guard(lib);
  auto h = static_cast<uint16_t>(handle);
  if (!WriteThroughWorkArea(lib, h, text)) return -1;
  if (!WriteThroughWorkArea(lib, h, "\r\n")) return -1;
  return 0;
}

}  // namespace util
