// The program's size and the region of the image: the arena merge (so that the memory blocks the
// program owns go out with the image), or the far heap cut down and the end of the program found
// with a probe block, and the undoing of the merge.
#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "util/lib/library.h"

namespace swapshell {


namespace {

constexpr uint8_t kMiddle = 'M';
constexpr uint8_t kLast = 'Z';
// What stays free of the far heap while a child runs with an unmerged arena.
constexpr uint32_t kFarHeapKeptFreeBytes = 5120;
constexpr uint16_t kProbeParagraphs = 4096;
constexpr uint16_t kBlockParagraphs = 1024;  // 16 KB, one expanded-memory page

}  // namespace

int16_t SwapKernel::ComputeSizes() {
  platform::MemoryImage& m = machine_.memory();
  if (!sizes_known_) {
    merged_ = false;
    free_last_ = false;
    const uint16_t first = static_cast<uint16_t>(psp_ - 1);
    uint16_t header = first, last = first;
    int owned = 0;
    for (int guard = 0; guard < 0x10000; ++guard) {
      uint32_t at = uint32_t{header} << 4;
      uint8_t mark = m.Read8(at);
      if (mark != kMiddle && mark != kLast) break;
      if (m.Read16(at + 1) == psp_) ++owned;
      last = header;
      if (mark == kLast) break;
      header = static_cast<uint16_t>(header + 1 + m.Read16(at + 3));
    }
    if (owned > 1 && last != first) {
      uint32_t first_at = uint32_t{first} << 4, last_at = uint32_t{last} << 4;
      m.ReadBlock(first_at, first_header_);
      if (m.Read16(last_at + 1) == 0) {
        // A free last block disappears into the program's block, which becomes the last.
        free_last_ = true;
        last_header_segment_ = last;
        m.ReadBlock(last_at, last_header_);
        uint16_t end = static_cast<uint16_t>(last + 1 + m.Read16(last_at + 3));
        m.Write8(first_at, kLast);
        m.Write16(first_at + 3, static_cast<uint16_t>(end - first - 1));
        end_of_program_ = end;
      } else {
        m.Write16(first_at + 3, static_cast<uint16_t>(last - first - 1));
        end_of_program_ = last;
      }
      merged_ = true;
    } else {
      platform::ProgramRunTime& run_time = machine_.dos().run_time();
      uint32_t spare = run_time.far_heap_free_bytes();
      uint32_t give_back = spare > kFarHeapKeptFreeBytes ? (spare - kFarHeapKeptFreeBytes) & ~15u : 0;
      if (give_back > 0 && run_time.ShrinkFarHeap(give_back)) far_heap_given_back_ = give_back;
      uint16_t probe = 0, largest = 0;
      if (platform::dos::Allocate(machine_, kProbeParagraphs, probe, largest) != platform::DosError::None) {
        // Without the probe block the end of the program stays unknown: no child runs.
        return util::LibDosError(platform::DosError::NotEnoughMemory);
      }
      // The probe block's header is the first paragraph after the program.
      end_of_program_ = static_cast<uint16_t>(probe - 1);
      platform::dos::Free(machine_, probe);
    }
    sizes_known_ = true;
  }
  program_size_ = static_cast<uint16_t>(end_of_program_ - psp_);
  region_start_ = static_cast<uint16_t>(psp_ + kResidentParagraphs);
  blocks_ = static_cast<uint16_t>((program_size_ - kResidentParagraphs) / kBlockParagraphs + 1);
  return 0;
}

void SwapKernel::UndoArenaMerge() {
  if (!merged_) return;
  platform::MemoryImage& m = machine_.memory();
  uint32_t first_at = uint32_t{static_cast<uint16_t>(psp_ - 1)} << 4;
  m.Write8(first_at, first_header_[0]);
  m.Write16(first_at + 3, static_cast<uint16_t>(first_header_[3] | (first_header_[4] << 8)));
  if (free_last_) m.WriteBlock(uint32_t{last_header_segment_} << 4, last_header_);
  merged_ = false;
  free_last_ = false;
}

}  // namespace swapshell
