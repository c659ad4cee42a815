// LineCount: 8192-byte pieces through the work area, line ends counted a vector at a time where
// the read put them.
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
// 32 bytes at a time in the compiler's vector types (one AVX2 register where the processor has
// them, two SSE2 registers where not); a lane comparison gives all ones (-1) where it holds.
constexpr size_t kLanes = 32;
using Bytes = uint8_t __attribute__((vector_size(kLanes)));

}  // namespace

// Built twice, the AVX2 copy chosen at load time where the processor has it.
__attribute__((target_clones("avx2", "default"))) size_t CountLineEnds(const uint8_t* bytes, size_t size) {
  size_t ends = 0;
  size_t i = 0;
  // A byte starts a line end when it is an LF, or a CR that no LF follows; a CR LF pair counts
  // at its LF. Lane counts grow by one per end for up to 255 rounds, then are summed. One byte
  // more than a block is needed to see a CR's follower: stop a block early.
  while (i + kLanes + 1 <= size) {
    Bytes sums{};
    for (int round = 0; round < 255 && i + kLanes + 1 <= size; ++round, i += kLanes) {
      Bytes x;
      Bytes next;
      std::memcpy(&x, bytes + i, sizeof x);
      std::memcpy(&next, bytes + i + 1, sizeof next);
      auto lone_cr = (x == '\r') & (next != '\n');
      auto lf = x == '\n';
      sums -= reinterpret_cast<Bytes>(lone_cr | lf);
    }
    for (size_t lane = 0; lane < kLanes; ++lane) ends += sums[lane];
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
  // The work area's bytes are counted where the read put them; `spare` takes them only should
  // they not lie whole in the machine's memory.
  std::vector<uint8_t> spare;
  for (;;) {
    uint16_t got = 0;
    if (dos::Read(lib, handle, lib.work_area(), kWorkAreaSize, got) != 0) {
      int16_t e = lib.LibError;
      dos::Close(lib, handle);
      lib.LibError = e;
      return -1;
    }
    if (got == 0) break;
    const uint8_t* piece = lib.machine().memory().BlockView(lib.work_area().Linear(), got, spare).data();
    size_t from = after_cr && piece[0] == '\n' ? 1 : 0;
    // A lone LF right after a skipped LF is still an end: CountLineEnds only pairs inside.
    count += static_cast<int32_t>(CountLineEnds(piece + from, got - from));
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
