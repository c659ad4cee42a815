// The viewer's keyboard and mouse calls over the platform's typed interrupt 16h and 33h calls.
#include "help/input_calls.h"

#include "platform/keyboard/keyboard_calls.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_calls.h"
#include "util/lib/library.h"

namespace help {

namespace {
// Passes the viewer's key and mouse requests on to the platform, using the machine that the
// library holds. The enhanced flag comes from UseEnhancedKeyboard, and a peek and the read that
// follows it should get the same value. Mouse values stay in the driver's units, pixels and raw
// button bits; the callers convert them to cells.
constexpr uint8_t kEnhancedKeyboardBit = 0x10;
// The flat address of 0040:0019: 0x40 * 16 + 0x19 = 0x419.
constexpr uint32_t kAltKeypadByte = 0x419;
}  // namespace

bool UseEnhancedKeyboard(util::Library& lib) {
  const platform::MemoryImage& m = lib.machine().memory();
  return (m.Read8(platform::bda::kKeyboardFlags3) & kEnhancedKeyboardBit) != 0 && m.Read8(kAltKeypadByte) == 0;
}

std::optional<uint16_t> BiosPeekKey(util::Library& lib, bool enhanced) {
  return platform::keyboard::PeekKey(lib.machine(), enhanced);
}

uint16_t BiosReadKey(util::Library& lib, bool enhanced) { return platform::keyboard::ReadKey(lib.machine(), enhanced); }

uint8_t BiosShiftFlags(util::Library& lib) { return platform::keyboard::ShiftFlags(lib.machine()); }

void DriverShowPointer(util::Library& lib) { platform::mouse::ShowPointer(lib.machine()); }
void DriverHidePointer(util::Library& lib) { platform::mouse::HidePointer(lib.machine()); }

MouseReport DriverMouseState(util::Library& lib) {
  const platform::mouse::PointerState s = platform::mouse::GetState(lib.machine());
  return {s.buttons, s.x, s.y};
}

void DriverSetPosition(util::Library& lib, uint16_t x, uint16_t y) { platform::mouse::SetPosition(lib.machine(), x, y); }

// Limits come in pairs by axis, since each axis is its own driver call; DriverHideInRegion takes
// corners instead, left and top first.
void DriverSetLimits(util::Library& lib, uint16_t min_x, uint16_t max_x, uint16_t min_y, uint16_t max_y) {
  platform::mouse::SetHorizontalLimits(lib.machine(), min_x, max_x);
  platform::mouse::SetVerticalLimits(lib.machine(), min_y, max_y);
}

void DriverHideInRegion(util::Library& lib, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  platform::mouse::HideInRegion(lib.machine(), left, top, right, bottom);
}

}  // namespace help
