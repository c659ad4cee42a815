// Function 30h: AL the major version, AH the minor. The call cannot fail, so it leaves LibError
// alone: routines that test the version in the middle of their work keep their error.
#include "util/lib/dos_version.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

void AskDosVersion(Library& lib) {
  const platform::dos::DosVersionNumber version = platform::dos::Version(lib.machine());
  lib.dos_major = version.major;
  lib.dos_minor = version.minor;
}

int DosVersion(Library& lib) {
  if (lib.dos_major == 0) AskDosVersion(lib);
  return lib.dos_major * 100 + lib.dos_minor;
}

}  // namespace util
