// Register-level calls of interrupts 16h and 33h.
#include "help/input_calls.h"

#include "platform/keyboard/keyboard_bios.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/machine/registers.h"
#include "platform/mouse/mouse_driver.h"
#include "util/lib/library.h"

namespace help {

namespace {

constexpr uint8_t kKeyboardInterrupt = 0x16;
constexpr uint8_t kMouseInterrupt = 0x33;
constexpr uint8_t kEnhancedKeyboardBit = 0x10;
constexpr uint32_t kAltKeypadByte = 0x419;

platform::Registers KeyboardCall(util::Library& lib, platform::KeyboardFunction function) {
  platform::Registers r;
  r.set_ah(static_cast<uint8_t>(function));
  lib.machine().Interrupt(kKeyboardInterrupt, r);
  return r;
}

platform::Registers MouseCall(util::Library& lib, platform::MouseFunction function, uint16_t cx = 0, uint16_t dx = 0,
                              uint16_t si = 0, uint16_t di = 0) {
  platform::Registers r;
  r.ax = static_cast<uint16_t>(function);
  r.cx = cx;
  r.dx = dx;
  r.si = si;
  r.di = di;
  lib.machine().Interrupt(kMouseInterrupt, r);
  return r;
}

}  // namespace

bool UseEnhancedKeyboard(util::Library& lib) {
  const platform::MemoryImage& m = lib.machine().memory();
  return (m.Read8(platform::bda::kKeyboardFlags3) & kEnhancedKeyboardBit) != 0 && m.Read8(kAltKeypadByte) == 0;
}

std::optional<uint16_t> BiosPeekKey(util::Library& lib, bool enhanced) {
  const platform::Registers r = KeyboardCall(
      lib, enhanced ? platform::KeyboardFunction::PeekEnhanced : platform::KeyboardFunction::Peek);
  if (r.Test(platform::Flag::Zero)) return std::nullopt;
  return r.ax;
}

uint16_t BiosReadKey(util::Library& lib, bool enhanced) {
  return KeyboardCall(lib, enhanced ? platform::KeyboardFunction::ReadEnhanced : platform::KeyboardFunction::Read)
      .ax;
}

uint8_t BiosShiftFlags(util::Library& lib) {
  return KeyboardCall(lib, platform::KeyboardFunction::ShiftFlags).al();
}

void DriverShowPointer(util::Library& lib) { MouseCall(lib, platform::MouseFunction::ShowPointer); }
void DriverHidePointer(util::Library& lib) { MouseCall(lib, platform::MouseFunction::HidePointer); }

MouseReport DriverMouseState(util::Library& lib) {
  const platform::Registers r = MouseCall(lib, platform::MouseFunction::GetState);
  return {r.bx, r.cx, r.dx};
}

void DriverSetPosition(util::Library& lib, uint16_t x, uint16_t y) {
  MouseCall(lib, platform::MouseFunction::SetPosition, x, y);
}

void DriverSetLimits(util::Library& lib, uint16_t min_x, uint16_t max_x, uint16_t min_y, uint16_t max_y) {
  MouseCall(lib, platform::MouseFunction::SetHorizontalLimits, min_x, max_x);
  MouseCall(lib, platform::MouseFunction::SetVerticalLimits, min_y, max_y);
}

void DriverHideInRegion(util::Library& lib, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  MouseCall(lib, platform::MouseFunction::HideInRegion, left, top, right, bottom);
}

}  // namespace help
