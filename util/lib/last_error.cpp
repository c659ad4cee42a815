// LibError's accessors.
#include "util/lib/last_error.h"

#include "util/lib/library.h"

namespace util {

// Direct access to the one LibError value; TakeLastError copies it before clearing, so the code
// survives the reset.
int16_t LibLastError(const Library& lib) { return lib.LibError; }

int16_t TakeLastError(Library& lib) {
  const int16_t code = lib.LibError;
  lib.LibError = 0;
  return code;
}

void SetLastError(Library& lib, int16_t code) { lib.LibError = code; }

}  // namespace util
