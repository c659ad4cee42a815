// Driver detection through interrupt 33h: function 0 resets and reports the buttons (FFFFh in AX
// when a driver is there), function 21h is the software reset of a driver already found.
#include "util/input/mouse_state.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr uint8_t kIret = 0xCF;

bool DriverVectorSet(Library& lib) {
  const platform::FarPtr v = platform::dos::GetVector(lib.machine(), 0x33);
  return !v.IsNull() && lib.machine().memory().Read8(v) != kIret;
}

int16_t CountFor(uint16_t reported) {
  if (reported == 0xFFFF || reported == 2) return 2;
  return reported == 3 ? 3 : 1;
}

// Steps 2 to 4 of the detection; reset_found: a driver found before gets the software reset.
int16_t Detect(Library& lib, bool reset_found) {
  MouseState& m = lib.mouse;
  if (!DriverVectorSet(lib)) {
    m.buttons = 0;
    return 0;
  }
  m.pointer_shown = false;
  m.buttons_swapped = false;
  if (reset_found && m.found) {
    if (!platform::mouse::SoftwareReset(lib.machine()).present()) m.buttons = 0;
    return static_cast<int16_t>(m.buttons);
  }
  const platform::mouse::ResetAnswer reset = platform::mouse::Reset(lib.machine());
  if (!reset.present()) {
    m.buttons = 0;
    return 0;
  }
  m.found = true;
  m.buttons = static_cast<uint16_t>(CountFor(reset.buttons));
  return static_cast<int16_t>(m.buttons);
}

}  // namespace

int16_t MouseButtonCount(Library& lib) {
  if (lib.mouse.found) return static_cast<int16_t>(lib.mouse.buttons);
  return Detect(lib, false);
}

int16_t MouseReset(Library& lib) { return Detect(lib, true); }

void ForgetMouse(Library& lib) {
  lib.mouse.found = false;
  lib.mouse.pointer_shown = false;
  lib.mouse.buttons_swapped = false;
}

int16_t MousePointerShown(Library& lib) { return lib.mouse.pointer_shown ? -1 : 0; }

int16_t ToggleMouseButtons(Library& lib) {
  lib.mouse.buttons_swapped = !lib.mouse.buttons_swapped;
  return lib.mouse.buttons_swapped ? -1 : 0;
}

}  // namespace util
