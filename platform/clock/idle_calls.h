// Typed calls of the idle services: the DOS idle interrupt and the multiplex time-slice release.
#pragma once

namespace platform {

class Machine;

namespace idle {

void DosIdle(Machine& m);            // interrupt 28h
// Interrupt 2Fh, AX = 1680h: true when a multitasker took the rest of the time slice (AL = 0).
bool ReleaseTimeSlice(Machine& m);

}  // namespace idle
}  // namespace platform
