// Allocation with one retry after shrinking the far heap. A size is never returned where a
// segment is expected: a caller would take it for a block.
#include "util/lib/dos_blocks.h"

#include <algorithm>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Grown back after a block is freed: as much as DOS can give, up to 636 KB.
constexpr uint32_t kFarHeapRegrowBytes = 651264;

bool AskDos(Library& lib, uint16_t paragraphs, uint16_t& segment, uint16_t& largest, platform::DosError& error) {
  uint16_t given = 0, most = 0;
  error = platform::dos::Allocate(lib.machine(), paragraphs, given, most);
  const bool ok = RecordDosError(lib, error) == 0;
  segment = ok ? given : 0;
  largest = error == platform::DosError::NotEnoughMemory ? most : 0;
  return ok;
}

}  // namespace

uint16_t AllocDosBlock(Library& lib, uint16_t paragraphs, uint16_t* largest_free) {
  lib.LibError = 0;
  if (largest_free) *largest_free = 0;
  auto slot = std::find(lib.dos_blocks.begin(), lib.dos_blocks.end(), uint16_t{0});
  if (slot == lib.dos_blocks.end()) return 0;

  CriticalGuard guard(lib);
  uint16_t segment = 0, largest = 0;
  platform::DosError error = platform::DosError::None;
  if (AskDos(lib, paragraphs, segment, largest, error)) return *slot = segment;
  if (error == platform::DosError::ArenaTrashed) return 0;

  platform::ProgramRunTime& run_time = lib.machine().dos().run_time();
  const uint32_t need = (uint32_t{paragraphs} + 1) * 16;
  if (run_time.far_heap_free_bytes() < need) {
    if (largest_free) *largest_free = largest;
    return 0;
  }
  if (!run_time.ShrinkFarHeap(need)) {
    if (largest_free) *largest_free = largest;
    return 0;
  }
  if (AskDos(lib, paragraphs, segment, largest, error)) {
    // The retry succeeded: the first refusal is no error of the call.
    lib.LibError = 0;
    return *slot = segment;
  }
  // The bytes given up bought nothing: the far heap takes them back.
  run_time.GrowFarHeap(need);
  if (largest_free) *largest_free = largest;
  return 0;
}

int16_t FreeDosBlock(Library& lib, uint16_t segment) {
  lib.LibError = 0;
  auto slot = std::find(lib.dos_blocks.begin(), lib.dos_blocks.end(), segment);
  if (segment == 0 || slot == lib.dos_blocks.end()) return -1;
  CriticalGuard guard(lib);
  if (RecordDosError(lib, platform::dos::Free(lib.machine(), segment)) != 0) return -2;
  *slot = 0;
  lib.machine().dos().run_time().GrowFarHeap(kFarHeapRegrowBytes);
  return 0;
}

void FreeAllDosBlocks(Library& lib) {
  for (uint16_t segment : lib.dos_blocks)
    if (segment != 0) FreeDosBlock(lib, segment);
}

}  // namespace util
