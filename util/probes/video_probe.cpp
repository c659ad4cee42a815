// The adapter probe asks the BIOS first (equipment word, display combination, EGA information,
// font information), then tests which video memory answers and looks for a Hercules card by
// its CRT status bit 7, which only that card toggles (the vertical retrace).
#include "util/probes/video_probe.h"

#include "platform/bios/bios_calls.h"
#include "platform/machine/machine.h"
#include "platform/video/video_calls.h"
#include "util/lib/display_record.h"
#include "util/lib/library.h"

namespace util {

namespace {

int16_t Bit(AdapterFlag f) { return static_cast<int16_t>(f); }

// Compares up to 16384 reads of the status port with the first one and stops at the first change
// of bit 7. A card that holds the bit steady costs the full count before the answer is false.
bool HerculesStatusToggles(Library& lib) {
  platform::PortBus& ports = lib.machine().ports();
  const uint8_t first = ports.In(0x3BA) & 0x80;
  for (int i = 0; i < 256 * 64; ++i)
    if ((ports.In(0x3BA) & 0x80) != first) return true;
  return false;
}

}  // namespace

bool TestVideoRam(Library& lib, uint16_t segment, uint16_t offset) {
  platform::MemoryImage& m = lib.machine().memory();
  const platform::FarPtr at{segment, offset};
  const uint16_t old = m.Read16(at);
  m.Write16(at, 0x55AA);
  // An address with no memory behind it does not give the pattern back. The old word is written
  // back whatever the result, so a probe leaves the screen contents as they were.
  const bool equal = m.Read16(at) == 0x55AA;
  m.Write16(at, old);
  return equal;
}

void ProbeVideo(Library& lib, DisplayRecord& record) {
  const uint16_t equipment = platform::bios::EquipmentList(lib.machine());
  // Bits 4 and 5 of the equipment word both set mean a monochrome display at power-on; each other
  // combination counts as colour.
  int16_t flags = (equipment & 0x30) == 0x30 ? 0 : Bit(AdapterFlag::ColourAtPowerOn);

  const platform::video::Entry bios{lib.machine()};
  const platform::video::DisplayCombination dcc = platform::video::GetDisplayCombination(bios);
  // Codes 7 and 8 are a VGA with a monochrome and with a colour display.
  if (dcc.supported && (dcc.active == 7 || dcc.active == 8)) flags |= Bit(AdapterFlag::Vga);

  int16_t rows = 0;
  const platform::video::EgaInformation ega = platform::video::GetEgaInformation(bios);
  if (ega.present()) {
    // A VGA answers the EGA information call too, so the EGA flags are set only when the VGA flag
    // is not; the memory size and the rows are taken for both.
    const bool vga = flags & Bit(AdapterFlag::Vga);
    if (ega.mono != 0) {
      if (!vga) flags |= Bit(AdapterFlag::EgaMono);
    } else if (!vga) {
      flags |= Bit(AdapterFlag::EgaColour);
    }
    // The memory code counts 64 KB blocks from zero, so code 3 gives 256 KB.
    record.EgaMemoryKb = static_cast<int16_t>((ega.memory + 1) * 64);
    rows = static_cast<int16_t>(platform::video::FontLastRow(bios) + 1);
  }

  // Offset 0x0FA0 is 4000, the first byte after an 80 by 25 text page (80 * 25 * 2), so the test
  // stays off that page. An adapter already identified by the BIOS answers is not tested, which is
  // why these tests come after them.
  if (!(flags & Bit(AdapterFlag::EgaMono)) && TestVideoRam(lib, 0xB000, 0x0FA0))
    flags |= Bit(AdapterFlag::MemoryAtB000);
  if (!(flags & (Bit(AdapterFlag::EgaColour) | Bit(AdapterFlag::Vga))) && TestVideoRam(lib, 0xB800, 0x0FA0))
    flags |= Bit(AdapterFlag::MemoryAtB800);

  const platform::video::VideoState state = platform::video::GetVideoState(bios);
  const int16_t mode = state.mode;
  record.VideoMode = mode;
  record.ScreenColumns = state.columns;

  if (!(flags & Bit(AdapterFlag::EgaMono)) && HerculesStatusToggles(lib)) {
    // 0x7FFE is the last word of the 32 KB from B000, in the second half of the card's memory.
    bool pass = TestVideoRam(lib, 0xB000, 0x7FFE);
    if (!pass) {
      // The card's configuration switch lets the second half of its memory answer.
      lib.machine().ports().Out(0x3BF, 1);
      pass = TestVideoRam(lib, 0xB000, 0x7FFE);
    }
    if (pass) flags |= Bit(AdapterFlag::Hercules);
  }

  // Without an EGA or VGA the row count is still 0 here. Text modes 0 to 3 and 7 then get 25 rows,
  // other modes keep 0.
  if (rows == 0) rows = (mode <= 3 || mode == 7) ? 25 : 0;
  record.ScreenRows = rows;
  record.VideoSegment = mode < 7 ? 0xB800 : mode == 7 ? 0xB000 : 0xA000;
  const int16_t colour_only = Bit(AdapterFlag::ColourAtPowerOn) | Bit(AdapterFlag::MemoryAtB800);
  const int16_t better = Bit(AdapterFlag::EgaColour) | Bit(AdapterFlag::EgaMono) | Bit(AdapterFlag::Vga) |
                         Bit(AdapterFlag::Hercules);
  // Needs both the colour and the B800 flag, and none of the better adapters. A VGA started in
  // colour has the first flag but not the second, so it gets 0.
  record.SnowGuard = (flags & colour_only) == colour_only && !(flags & better) ? -1 : 0;
  record.AdapterFlags = flags;
}

}  // namespace util
