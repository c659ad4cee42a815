// Adapter memory map and status ports. Video memory of an adapter that is not fitted reads FFh.
#include "platform/video/video_adapter.h"

#include "platform/machine/machine.h"

namespace platform {

VideoAdapter::VideoAdapter(Machine& machine) : machine_(machine), kind_(machine.profile().adapter) {
  MapMemory();
  auto status = [this](uint16_t port) { return ReadStatus(port); };
  if (is_colour() || is_vga())
    machine_.ports().Claim(0x3DA, 0x3DA, status, nullptr);
  if (!is_colour() || is_vga())
    machine_.ports().Claim(0x3BA, 0x3BA, status, nullptr);
  if (kind_ == Adapter::Hercules) {
    machine_.ports().Claim(0x3BF, 0x3BF, [this](uint16_t) { return hercules_config_; },
                           [this](uint16_t, uint8_t v) {
                             hercules_config_ = v;
                             MapMemory();
                           });
  }
}

bool VideoAdapter::is_colour() const {
  return kind_ == Adapter::Cga || kind_ == Adapter::EgaColour || kind_ == Adapter::VgaColour;
}

bool VideoAdapter::is_ega_class() const {
  return kind_ == Adapter::EgaColour || kind_ == Adapter::EgaMono || is_vga();
}

bool VideoAdapter::is_vga() const { return kind_ == Adapter::VgaColour || kind_ == Adapter::VgaMono; }

uint16_t VideoAdapter::memory_kb() const {
  switch (kind_) {
    case Adapter::Mda: return 4;
    case Adapter::Cga: return 16;
    case Adapter::Hercules: return hercules_config_ & 1 ? 32 : 4;
    case Adapter::EgaColour:
    case Adapter::EgaMono: return 128;
    case Adapter::VgaColour:
    case Adapter::VgaMono: return 256;
  }
  return 4;
}

uint16_t VideoAdapter::text_segment() const { return is_colour() ? 0xB800 : 0xB000; }

uint32_t VideoAdapter::text_memory_bytes() const {
  switch (kind_) {
    case Adapter::Mda: return 0x1000;
    case Adapter::Hercules: return hercules_config_ & 1 ? 0x8000 : 0x1000;
    case Adapter::Cga: return 0x4000;
    default: return 0x8000;  // EGA and VGA: the 32 KB text window
  }
}

uint8_t VideoAdapter::PageCount(uint16_t page_bytes) const {
  if (page_bytes == 0) return 1;
  const uint32_t pages = text_memory_bytes() / page_bytes;
  return static_cast<uint8_t>(pages < 1 ? 1 : pages > 8 ? 8 : pages);
}

void VideoAdapter::MapMemory() {
  MemoryImage& m = machine_.memory();
  m.SetAnswering(0xA0000, 0x20000, false);
  switch (kind_) {
    case Adapter::Mda: m.SetAnswering(0xB0000, 0x1000, true); break;
    // The Hercules card shows its first 4 KB like a monochrome adapter until its configuration
    // port allows the graphics pages.
    case Adapter::Hercules: m.SetAnswering(0xB0000, hercules_config_ & 1 ? 0x8000 : 0x1000, true); break;
    case Adapter::Cga: m.SetAnswering(0xB8000, 0x4000, true); break;
    case Adapter::EgaColour:
    case Adapter::VgaColour:
      m.SetAnswering(0xA0000, 0x10000, true);
      m.SetAnswering(0xB8000, 0x8000, true);
      break;
    case Adapter::EgaMono:
    case Adapter::VgaMono:
      m.SetAnswering(0xA0000, 0x10000, true);
      m.SetAnswering(0xB0000, 0x8000, true);
      break;
  }
}

uint8_t VideoAdapter::ReadStatus(uint16_t port) {
  // Bit 0: display enable off (horizontal retrace), bit 3: vertical retrace; they change with
  // every few reads. Only the Hercules card toggles bit 7 of 3BAh.
  ++status_reads_;
  uint8_t v = (status_reads_ & 1) ? 0x01 : 0x00;
  if ((status_reads_ & 0x0F) == 0) v |= 0x08;
  if (port == 0x3BA && kind_ == Adapter::Hercules && (status_reads_ & 0x04)) v |= 0x80;
  return v;
}

}  // namespace platform
