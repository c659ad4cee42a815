// The video BIOS behind interrupt 10h, keeping the BIOS data area's video fields.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/machine/registers.h"
#include "platform/video/video_adapter.h"

namespace platform {

class Machine;

class VideoBios {
 public:
  explicit VideoBios(Machine& machine);

  VideoAdapter& adapter() { return adapter_; }
  uint8_t mode() const;
  uint8_t columns() const;
  uint8_t rows() const;

 private:
  void Dispatch(Registers& regs);
  void InitialiseMode(uint8_t mode, uint8_t rows);
  void GetVideoState(Registers& regs);
  void FontInformation(Registers& regs);
  void EgaInformation(Registers& regs);
  void DisplayCombination(Registers& regs);

  Machine& machine_;
  VideoAdapter adapter_;
};

}  // namespace platform
