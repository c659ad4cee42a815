// Waits on the BIOS tick count, shared by the delays and the tunes. Each wait polls the machine,
// so the timer's ticks arrive while it waits.
#pragma once

#include <cstdint>

namespace util {

class Library;

// The 32-bit tick count, read with interrupts held back so that its two words belong together.
uint32_t ReadTickCount(Library& lib);
// Waits until the low word of the tick count changes: the next tick edge.
void WaitTickEdge(Library& lib);
// Waits until that many ticks have passed since start (a count read before), counting across
// midnight, where the count starts again at 0.
void WaitTicksFrom(Library& lib, uint32_t start, uint32_t ticks);
// Ticks from one reading of the count to a later one, across midnight.
uint32_t TicksBetween(uint32_t earlier, uint32_t later);

}  // namespace util
