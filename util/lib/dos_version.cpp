// Function 30h: AL the major version, AH the minor. The call cannot fail, so it leaves LibError
// alone: routines that test the version in the middle of their work keep their error.
#include "util/lib/dos_version.h"

#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

void AskDosVersion(Library& lib) {
  platform::Registers r;
  r.ax = 0x3000;
  lib.machine().Interrupt(0x21, r);
  lib.dos_major = r.al();
  lib.dos_minor = r.ah();
}

int DosVersion(Library& lib) {
  if (lib.dos_major == 0) AskDosVersion(lib);
  return lib.dos_major * 100 + lib.dos_minor;
}

}  // namespace util
