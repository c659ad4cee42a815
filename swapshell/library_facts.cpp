// The library's start-up facts as the swapping shell reads them.
#include "swapshell/library_facts.h"

#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace swapshell {

uint8_t DosMajorVersion(util::Library& lib) { return lib.machine().dos().major_version(); }

uint16_t MouseButtons(util::Library& lib) { return lib.machine().profile().mouse_buttons; }

uint16_t EmsFrameSegment(util::Library& lib) {
  const auto& p = lib.machine().profile();
  return p.ems_version ? p.ems_frame_segment : 0;
}

}  // namespace swapshell
