// LineCount: 8192-byte pieces through the work area, line ends counted a word at a time.
#include "util/files/line_count.h"

#include <cstring>
#include <vector>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/file_handles.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr uint8_t kEndMark = 0x1A;
// 16 bytes at a time in the compiler's vector types; a lane comparison gives all ones (-1)
// where it holds.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

Bytes16 Load(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

size_t CountLineEnds(const uint8_t* bytes, size_t size) {
  size_t ends = 0;
  size_t i = 0;
  // A byte starts a line end when it is an LF, or a CR that no LF follows; a CR LF pair counts
  // at its LF. Lane counts grow by one per end for up to 255 rounds, then are summed. One byte
  // more than a block is needed to see a CR's follower: stop a block early.
  while (i + 17 <= size) {
    Bytes16 sums{};
    for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
      Bytes16 x = Load(bytes + i);
      Bytes16 next = Load(bytes + i + 1);
      auto lone_cr = (x == '\r') & (next != '\n');
      auto lf = x == '\n';
      sums -= reinterpret_cast<Bytes16>(lone_cr | lf);
    }
    for (int lane = 0; lane < 16; ++lane) ends += sums[lane];
  }
  // As in the blocks: a CR LF pair counts at its LF.
  for (; i < size; ++i) {
    if (bytes[i] == '\n') ++ends;
    if (bytes[i] == '\r' && !(i + 1 < size && bytes[i + 1] == '\n')) ++ends;
  }
  return ends;
}

int32_t LineCount(Library& lib, std::string_view name) {
  lib.LibError = 0;
  if (name.empty()) {
    lib.LibError = -2;
    return -1;
  }
  CriticalGuard guard(lib);
  std::optional<platform::FarPtr> dos_name = NameForDos(lib, name);
  if (!dos_name) {
    lib.LibError = -2;
    return -1;
  }
  uint16_t handle = 0;
  if (dos::Open(lib, *dos_name, SharingBits(lib, 0x40), handle) != 0) return -1;
  int32_t count = 0;
  // Bytes after the last line end, and whether the previous piece ended in CR (its LF, if the
  // next piece opens with one, belongs to that end).
  uint64_t tail = 0;
  bool after_cr = false;
  uint8_t last = 0;
  std::vector<uint8_t> piece(kWorkAreaSize);
  for (;;) {
    uint16_t got = 0;
    if (dos::Read(lib, handle, lib.work_area(), kWorkAreaSize, got) != 0) {
      int16_t e = lib.LibError;
      dos::Close(lib, handle);
      lib.LibError = e;
      return -1;
    }
    if (got == 0) break;
    lib.machine().memory().ReadBlock(lib.work_area().Linear(), std::span(piece.data(), got));
    size_t from = after_cr && piece[0] == '\n' ? 1 : 0;
    // A lone LF right after a skipped LF is still an end: CountLineEnds only pairs inside.
    count += static_cast<int32_t>(CountLineEnds(piece.data() + from, got - from));
    size_t k = got;
    while (k > from && piece[k - 1] != '\r' && piece[k - 1] != '\n') --k;
    tail = k > from ? got - k : tail + (got - from);
    last = piece[got - 1];
    after_cr = last == '\r';
    if (got < kWorkAreaSize) break;
  }
  dos::Close(lib, handle);
  lib.LibError = 0;
  if (tail > 0 && last == kEndMark) --tail;
  if (tail > 0) ++count;
  if (count == 0) {
    lib.LibError = -1;
    return -1;
  }
  return count;
}

}  // namespace util
