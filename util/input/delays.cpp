// Delays and idle calls.
#include "util/input/delays.h"

#include "platform/clock/idle_calls.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/input/tick_wait.h"
#include "util/lib/library.h"

namespace util {

namespace {

void WaitTicks(Library& lib, uint32_t ticks) {
  if (ticks == 0) return;
  // Starting mid-tick would cut the first tick short, so the count is read only after an edge.
  WaitTickEdge(lib);
  WaitTicksFrom(lib, ReadTickCount(lib), ticks);
}

}  // namespace

void DelayTicks(Library& lib, uint16_t ticks) { WaitTicks(lib, ticks); }

uint32_t SecondsToTicks(uint16_t seconds) {
  // 15166 / 833 = 18.2065 ticks a second.
  const uint32_t product = uint32_t{seconds} * 15166;
  // One second gives 18 remainder 172, so 18; three give 54 remainder 516, so 55. Even 65535
  // seconds keeps the product within 32 bits.
  return product / 833 + (product % 833 > 416 ? 1 : 0);
}

void DelaySeconds(Library& lib, uint16_t seconds) { WaitTicks(lib, SecondsToTicks(seconds)); }

int16_t ReleaseTimeSlice(Library& lib) {
  // The vector is read on the first call only; a later change to it goes unnoticed while looked_up
  // stays set.
  if (!lib.time_slice.looked_up) {
    lib.time_slice.looked_up = true;
    lib.time_slice.present = !platform::dos::GetVector(lib.machine(), 0x2F).IsNull();
  }
  if (!lib.time_slice.present) return 0;
  return platform::idle::ReleaseTimeSlice(lib.machine()) ? -1 : 0;
}

void DosIdle(Library& lib) {
  platform::idle::DosIdle(lib.machine());
}

int16_t IdleAndRelease(Library& lib) {
  DosIdle(lib);
  // The result reflects the release alone, whatever the idle call did.
  return ReleaseTimeSlice(lib);
}

}  // namespace util
