// LineCount: 8192-byte pieces through the work area, line ends counted a word at a time.
#include "util/files/line_count.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/file_handles.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr uint8_t kEndMark = 0x1A;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;
constexpr uint64_t kCr = 0x0D0D0D0D0D0D0D0DULL;
constexpr uint64_t kLf = 0x0A0A0A0A0A0A0A0AULL;

// The high bit of every byte of x that equals the byte of `pattern`, exactly.
uint64_t EqualBytes(uint64_t x, uint64_t pattern) {
  uint64_t t = x ^ pattern;
  return ~(((t & kLow7) + kLow7) | t | kLow7);
}

uint64_t Load(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

size_t CountLineEnds(const uint8_t* bytes, size_t size) {
  size_t ends = 0;
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Nine bytes are needed to see a CR's follower: stop one word early.
    for (; i + 9 <= size; i += 8) {
      uint64_t x = Load(bytes + i);
      uint64_t next = Load(bytes + i + 1);
      uint64_t cr = EqualBytes(x, kCr);
      uint64_t lf = EqualBytes(x, kLf);
      uint64_t pair = cr & EqualBytes(next, kLf);
      ends += static_cast<size_t>(std::popcount(cr) + std::popcount(lf) - std::popcount(pair));
    }
  }
  // As in the words: every CR and LF counts, and a pair is taken off where its CR lies.
  for (; i < size; ++i) {
    if (bytes[i] == '\n') ++ends;
    if (bytes[i] == '\r') {
      ++ends;
      if (i + 1 < size && bytes[i + 1] == '\n') --ends;
    }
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
