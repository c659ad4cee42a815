// Equipment list, memory size and the model byte, from the profile.
#include "platform/bios/rom_bios.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// Equipment word bits: 0 diskette drives present, 1 coprocessor, 4-5 initial video mode
// (10b colour 80 x 25, 11b monochrome 80 x 25), 6-7 diskette drives - 1, 14-15 printers.
uint16_t EquipmentFor(const MachineProfile& p) {
  uint16_t w = 0x0001;
  if (p.coprocessor) w |= 0x0002;
  w |= IsMonochrome(p.adapter) ? 0x0030 : 0x0020;
  uint16_t printers = 0;
  for (const auto& lpt : p.printers) printers += lpt.present ? 1 : 0;
  w |= static_cast<uint16_t>(printers << 14);
  return w;
}

}  // namespace

RomBios::RomBios(Machine& machine) : machine_(machine) {
  MemoryImage& m = machine_.memory();
  m.Write16(bda::kEquipment, EquipmentFor(machine_.profile()));
  m.Write16(bda::kMemorySizeKb, machine_.profile().conventional_kb);
  m.Write8(bda::kModelByte, 0xFC);  // AT class
  machine_.Hook(0x11, "BIOS equipment", [this](Registers& r) {
    r.ax = machine_.memory().Read16(bda::kEquipment);
  });
  machine_.Hook(0x12, "BIOS memory size", [this](Registers& r) {
    r.ax = machine_.memory().Read16(bda::kMemorySizeKb);
  });
}

uint16_t RomBios::equipment_word() const { return machine_.memory().Read16(bda::kEquipment); }

}  // namespace platform
