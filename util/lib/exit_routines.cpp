// The run time's list lives in the machine's program run time; a routine registered for a
// library that has gone by program end does nothing.
#include "util/lib/exit_routines.h"

#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

int RegisterExitRoutine(Library& lib, std::function<void()> routine) {
  std::weak_ptr<const int> alive = lib.lifetime();
  return lib.machine().dos().run_time().RegisterExitRoutine([alive, routine = std::move(routine)] {
    if (!alive.expired()) routine();
  })
             ? 1
             : 0;
}

}  // namespace util
