// Expanded-memory queries: status 40h, page counts 42h and version 46h of interrupt 67h.
#include "swapshell/ems_queries.h"

#include "platform/ems/ems_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace swapshell {

namespace {

// The page frame found at start-up stands for the manager itself: with a frame of zero no
// interrupt 67h call is made.
bool Known(util::Library& lib) {
  if (lib.probes.ems_frame_segment != 0) return true;
  lib.LibError = -1;
  return false;
}

int16_t PageCount(util::Library& lib, bool free_pages) {
  if (!Known(lib)) return -1;
  uint16_t free_count = 0, total_count = 0;
  if (auto answer = platform::ems::PageCounts(lib.machine(), free_count, total_count); answer != platform::EmsStatus::Ok) {
    // Widened from an unsigned byte, so that 80h is stored as 128 and not as a negative number.
    lib.LibError = static_cast<uint8_t>(answer);
    return -1;
  }
  return static_cast<int16_t>(free_pages ? free_count : total_count);
}

}  // namespace

int16_t EmsFreePages(util::Library& lib) {
  // Cleared first, so that a value found there afterwards comes from this query.
  lib.LibError = 0;
  return PageCount(lib, true);
}

int16_t EmsTotalPages(util::Library& lib) { return PageCount(lib, false); }

// The result is 32 bits wide because a segment such as E000h would turn negative in 16 bits and
// could not be told from the error answer.
int32_t EmsPageFrame(util::Library& lib) {
  if (!Known(lib)) return -1;
  return lib.probes.ems_frame_segment;
}

int16_t EmsStatus(util::Library& lib) {
  if (!Known(lib)) return -1;
  return static_cast<uint8_t>(platform::ems::Status(lib.machine()));
}

int16_t EmsVersion(util::Library& lib) {
  if (!Known(lib)) return -1;
  uint8_t bcd = 0;
  if (auto answer = platform::ems::Version(lib.machine(), bcd); answer != platform::EmsStatus::Ok) {
    lib.LibError = static_cast<uint8_t>(answer);
    return -1;
  }
  // The manager answers in packed decimal, major digit in the high half: 32h gives 3 x 100 + 2 x
  // 10 = 320.
  return static_cast<int16_t>((bcd >> 4) * 100 + (bcd & 0x0F) * 10);
}

}  // namespace swapshell
