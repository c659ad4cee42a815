// The display adapter's hardware: which video memory answers, the CRT status port whose retrace
// bits toggle, and the Hercules configuration port.
#pragma once

#include <cstdint>

#include "platform/machine/machine_profile.h"

namespace platform {

class Machine;

class VideoAdapter {
 public:
  explicit VideoAdapter(Machine& machine);

  Adapter kind() const { return kind_; }
  bool is_colour() const;
  bool is_ega_class() const;  // EGA or VGA: answers the EGA BIOS functions
  bool is_vga() const;
  // Display memory in KB: what the EGA information call reports.
  uint16_t memory_kb() const;
  // The segment of text-mode video memory.
  uint16_t text_segment() const;
  // Bytes of text-mode memory from the text segment on: every text write is bounded by it.
  uint32_t text_memory_bytes() const;
  // How many text pages of page_bytes each fit in text memory (at most 8, at least 1).
  uint8_t PageCount(uint16_t page_bytes) const;

 private:
  uint8_t ReadStatus(uint16_t port);
  void MapMemory();

  Machine& machine_;
  Adapter kind_;
  uint8_t status_reads_ = 0;
  uint8_t hercules_config_ = 0;
};

}  // namespace platform
