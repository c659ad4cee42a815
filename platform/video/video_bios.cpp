// Interrupt 10h. The BIOS data area is the one place of the video state: the mode, the columns,
// the page and the rows live there and are read back from there.
#include "platform/video/video_bios.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

VideoBios::VideoBios(Machine& machine) : machine_(machine), adapter_(machine) {
  InitialiseMode(machine.profile().video_mode, machine.profile().rows);
  machine_.Hook(0x10, "video BIOS", [this](Registers& r) { Dispatch(r); });
}

uint8_t VideoBios::mode() const { return machine_.memory().Read8(bda::kVideoMode); }
uint8_t VideoBios::columns() const { return static_cast<uint8_t>(machine_.memory().Read16(bda::kScreenColumns)); }
uint8_t VideoBios::rows() const {
  return adapter_.is_ega_class() ? static_cast<uint8_t>(machine_.memory().Read8(bda::kRowsMinusOne) + 1) : 25;
}

void VideoBios::InitialiseMode(uint8_t mode, uint8_t rows) {
  MemoryImage& m = machine_.memory();
  uint8_t columns = (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13) ? 40 : 80;
  m.Write8(bda::kVideoMode, mode);
  m.Write16(bda::kScreenColumns, columns);
  m.Write16(bda::kPageSizeBytes, static_cast<uint16_t>(((columns * rows * 2) + 0xFF) & ~0xFF));
  m.Write16(bda::kPageOffset, 0);
  m.Write8(bda::kActivePage, 0);
  m.Write16(bda::kCrtPort, adapter_.is_colour() ? 0x3D4 : 0x3B4);
  m.Write16(bda::kCursorShape, mode == 7 ? 0x0B0C : 0x0607);
  for (int p = 0; p < 8; ++p) m.Write16(bda::kCursorPositions + 2u * p, 0);
  if (adapter_.is_ega_class()) {
    m.Write8(bda::kRowsMinusOne, static_cast<uint8_t>(rows - 1));
    m.Write16(bda::kCharHeight, rows > 25 ? 8 : (adapter_.is_vga() ? 16 : 14));
  }
}

void VideoBios::Dispatch(Registers& regs) {
  switch (regs.ah()) {
    case 0x0F: GetVideoState(regs); break;
    case 0x11: FontInformation(regs); break;
    case 0x12: EgaInformation(regs); break;
    case 0x1A: DisplayCombination(regs); break;
    default: break;  // an unsupported function leaves the registers as they were
  }
}

void VideoBios::GetVideoState(Registers& regs) {
  regs.set_al(mode());
  regs.set_ah(columns());
  regs.set_bh(machine_.memory().Read8(bda::kActivePage));
}

void VideoBios::FontInformation(Registers& regs) {
  if (!adapter_.is_ega_class() || regs.al() != 0x30) return;
  regs.cx = machine_.memory().Read16(bda::kCharHeight);
  regs.set_dl(machine_.memory().Read8(bda::kRowsMinusOne));
  regs.es = 0xC000;
  regs.bp = 0;
}

void VideoBios::EgaInformation(Registers& regs) {
  if (!adapter_.is_ega_class() || regs.bl() != 0x10) return;
  bool mono = !adapter_.is_colour();
  regs.set_bh(mono ? 1 : 0);
  // Memory code: 0 = 64 KB, 1 = 128 KB, 2 = 192 KB, 3 = 256 KB.
  uint16_t kb = adapter_.memory_kb();
  regs.set_bl(static_cast<uint8_t>(kb >= 256 ? 3 : kb / 64 - 1));
  regs.cx = 0x0009;
}

void VideoBios::DisplayCombination(Registers& regs) {
  if (!adapter_.is_vga() || regs.al() != 0x00) return;
  regs.set_al(0x1A);
  regs.set_bl(adapter_.is_colour() ? 0x08 : 0x07);
  regs.set_bh(0x00);
}

}  // namespace platform
