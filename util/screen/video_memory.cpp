// Video memory bounds and the retrace wait. The bound is what the bus answers, so a page of
// memory that the adapter lacks (the upper 16 KB behind a CGA) is not written either.
#include "util/screen/video_memory.h"

#include <algorithm>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr uint32_t kGraphicsWindow = 0xA0000;
constexpr uint32_t kMonoWindow = 0xB0000;
constexpr uint32_t kColourWindow = 0xB8000;
constexpr uint32_t kWindowsEnd = 0xC0000;

// Reads of the status port before a wait gives up: a port that never toggles must not hang.
constexpr int kRetraceSpinLimit = 0x10000;
constexpr uint8_t kStatusRetrace = 0x01;

uint32_t WindowEnd(uint32_t linear) {
  if (linear >= kGraphicsWindow && linear < kMonoWindow) return kMonoWindow;
  if (linear >= kMonoWindow && linear < kColourWindow) return kColourWindow;
  if (linear >= kColourWindow && linear < kWindowsEnd) return kWindowsEnd;
  return linear;
}

}  // namespace

int64_t CellOffset(int32_t row, int32_t column, int32_t columns, uint16_t page_offset) {
  // Every 16-bit row, column and width is taken, so the product needs more than 32 bits.
  return ((int64_t{row} - 1) * columns + column - 1) * 2 + page_offset;
}

VideoMemory::VideoMemory(Library& lib, uint16_t segment)
    : lib_(lib), base_(uint32_t{segment} << 4) {
  const platform::MemoryImage& m = lib_.machine().memory();
  const uint32_t end = std::min(WindowEnd(base_), base_ + 0x10000);
  uint32_t at = base_;
  while (at < end && m.Answers(at)) {
    uint32_t page_end = (at / platform::MemoryImage::kPageSize + 1) * platform::MemoryImage::kPageSize;
    at = std::min(page_end, end);
  }
  size_bytes_ = at - base_;
}

uint8_t VideoMemory::Read(int64_t offset) const {
  if (!Holds(offset)) return 0xFF;
  return lib_.machine().memory().Read8(base_ + static_cast<uint32_t>(offset));
}

void VideoMemory::Write(int64_t offset, uint8_t value) {
  if (Holds(offset)) lib_.machine().memory().Write8(base_ + static_cast<uint32_t>(offset), value);
}

uint16_t CrtStatusPort(Library& lib) {
  return static_cast<uint16_t>(lib.machine().memory().Read16(platform::bda::kCrtPort) + 6);
}

void WaitForRetrace(Library& lib) {
  platform::Machine& m = lib.machine();
  const uint16_t port = CrtStatusPort(lib);
  // Let a retrace that is already under way pass, then catch the start of the next one, so the
  // element is moved in a whole retrace.
  for (int i = 0; i < kRetraceSpinLimit && (m.ports().In(port) & kStatusRetrace); ++i) {
  }
  m.DisableInterrupts();
  for (int i = 0; i < kRetraceSpinLimit && !(m.ports().In(port) & kStatusRetrace); ++i) {
  }
}

void EndRetraceWrite(Library& lib) { lib.machine().EnableInterrupts(); }

}  // namespace util
