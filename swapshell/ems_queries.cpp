// Expanded-memory queries: status 40h, page counts 42h and version 46h of interrupt 67h.
#include "swapshell/ems_queries.h"

#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::Registers;

namespace {

// The manager's answer in AH; 0 = done.
uint8_t Manager(util::Library& lib, Registers& r) {
  lib.machine().Interrupt(0x67, r);
  return r.ah();
}

bool Known(util::Library& lib) {
  if (lib.probes.ems_frame_segment != 0) return true;
  lib.LibError = -1;
  return false;
}

int16_t PageCount(util::Library& lib, bool free_pages) {
  if (!Known(lib)) return -1;
  Registers r;
  r.set_ah(0x42);
  if (uint8_t answer = Manager(lib, r); answer != 0) {
    lib.LibError = answer;
    return -1;
  }
  return static_cast<int16_t>(free_pages ? r.bx : r.dx);
}

}  // namespace

int16_t EmsFreePages(util::Library& lib) {
  lib.LibError = 0;
  return PageCount(lib, true);
}

int16_t EmsTotalPages(util::Library& lib) { return PageCount(lib, false); }

int32_t EmsPageFrame(util::Library& lib) {
  if (!Known(lib)) return -1;
  return lib.probes.ems_frame_segment;
}

int16_t EmsStatus(util::Library& lib) {
  if (!Known(lib)) return -1;
  Registers r;
  r.set_ah(0x40);
  return Manager(lib, r);
}

int16_t EmsVersion(util::Library& lib) {
  if (!Known(lib)) return -1;
  Registers r;
  r.set_ah(0x46);
  if (uint8_t answer = Manager(lib, r); answer != 0) {
    lib.LibError = answer;
    return -1;
  }
  return static_cast<int16_t>((r.al() >> 4) * 100 + (r.al() & 0x0F) * 10);
}

}  // namespace swapshell
