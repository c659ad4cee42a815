// Waits in timer ticks and seconds, and the idle calls that give time away: the DOS idle
// interrupt and the time-slice release to a multitasker.
#pragma once

#include <cstdint>

namespace util {

class Library;

// Waits that many ticks (0 returns at once), starting on a tick edge.
void DelayTicks(Library& lib, uint16_t ticks);
// Waits seconds x 15166 / 833 ticks, rounded to the nearest tick (0 returns at once).
void DelaySeconds(Library& lib, uint16_t seconds);
// The number of ticks DelaySeconds waits.
uint32_t SecondsToTicks(uint16_t seconds);

// -1 when a multitasker took the time slice, else 0.
int16_t ReleaseTimeSlice(Library& lib);
void DosIdle(Library& lib);
int16_t IdleAndRelease(Library& lib);

}  // namespace util
