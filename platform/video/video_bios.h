// The video BIOS behind interrupt 10h, keeping the BIOS data area's video fields. Text modes
// only: the screen functions act on text pages in video memory, every write bounded by the
// adapter's memory.
#pragma once

#include <cstdint>

#include "platform/machine/registers.h"
#include "platform/video/screen_snapshot.h"
#include "platform/video/video_adapter.h"

namespace platform {

class Machine;

enum class VideoFunction : uint8_t {
  SetMode = 0x00,
  SetCursorType = 0x01,
  SetCursorPosition = 0x02,
  GetCursor = 0x03,
  SelectPage = 0x05,
  ScrollUp = 0x06,
  ScrollDown = 0x07,
  ReadCell = 0x08,
  WriteCell = 0x09,
  Teletype = 0x0E,
  GetVideoState = 0x0F,
  Font = 0x11,
  EgaInformation = 0x12,
  DisplayCombination = 0x1A,
};

struct CursorPosition {
  uint8_t row = 0;
  uint8_t column = 0;
};

class VideoBios {
 public:
  explicit VideoBios(Machine& machine);

  VideoAdapter& adapter() { return adapter_; }
  const VideoAdapter& adapter() const { return adapter_; }
  uint8_t mode() const;
  uint8_t columns() const;
  uint8_t rows() const;
  uint8_t active_page() const;
  uint16_t page_bytes() const;
  bool text_mode() const;

  CursorPosition Cursor(uint8_t page) const;
  // The displayed page as the monitor shows it (the start address at 0040:004E).
  ScreenSnapshot Snapshot() const;

 private:
  void Dispatch(Registers& regs);
  void InitialiseMode(uint8_t mode, uint8_t rows);
  void SetMode(uint8_t mode_and_flag);
  void ClearTextMemory();
  void SetCursor(uint8_t page, uint8_t row, uint8_t column);
  void SelectPage(uint8_t page);
  void Scroll(uint8_t page, bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left,
              uint8_t bottom, uint8_t right);
  void WriteCells(uint8_t page, uint8_t character, uint8_t attr, uint16_t count);
  void Teletype(uint8_t page, uint8_t character);
  void GetVideoState(Registers& regs);
  void FontInformation(Registers& regs);
  void EgaInformation(Registers& regs);
  void DisplayCombination(Registers& regs);

  // Cells by index from the start of a page; reads outside text memory give 0, writes vanish.
  uint32_t CellAddress(uint8_t page, uint32_t index) const;
  uint16_t ReadCellAt(uint8_t page, uint32_t index) const;
  void WriteCellAt(uint8_t page, uint32_t index, uint16_t cell);
  void WriteCharAt(uint8_t page, uint32_t index, uint8_t character);

  Machine& machine_;
  VideoAdapter adapter_;
};

}  // namespace platform
