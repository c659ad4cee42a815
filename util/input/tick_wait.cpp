// Tick waits. A target computed as count + n and compared with >= ends at once when the count
// passes midnight first, so the waits count the ticks that passed instead.
#include "util/input/tick_wait.h"

#include "platform/clock/system_timer.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "util/input/interrupt_hold.h"
#include "util/lib/library.h"

namespace util {

uint32_t ReadTickCount(Library& lib) {
  InterruptHold hold(lib.machine());
  return lib.machine().memory().Read32(platform::bda::kTickCount);
}

void WaitTickEdge(Library& lib) {
  platform::Machine& m = lib.machine();
  const uint16_t low = m.memory().Read16(platform::bda::kTickCount);
  while (m.memory().Read16(platform::bda::kTickCount) == low) m.Poll();
}

uint32_t TicksBetween(uint32_t earlier, uint32_t later) {
  if (later >= earlier) return later - earlier;
  return later + platform::kTicksPerDay - earlier;
}

void WaitTicksFrom(Library& lib, uint32_t start, uint32_t ticks) {
  uint32_t passed = 0;
  uint32_t last = start;
  while (passed < ticks) {
    lib.machine().Poll();
    const uint32_t now = ReadTickCount(lib);
    passed += TicksBetween(last, now);
    last = now;
  }
}

}  // namespace util
