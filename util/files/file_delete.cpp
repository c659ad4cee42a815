// DeleteFile over DOS 41h.
#include "util/files/file_delete.h"

#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace util {

// Success means that the name is gone, so the two "not found" answers of DOS are turned into 0
// with LibError cleared. An empty name or one with wildcards is refused with -1 before DOS is
// asked.
int16_t DeleteFile(Library& lib, std::string_view name) {
  lib.LibError = 0;
  while (!name.empty() && name.back() == '\0') name.remove_suffix(1);
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) {
    lib.LibError = -1;
    return -1;
  }
  CriticalGuard guard(lib);
  const auto dos_name = NameForDos(lib, name);
  if (!dos_name) return -1;
  if (dos::Delete(lib, *dos_name) == 0) return 0;
  const platform::DosError code = dos::DosCode(lib);
  if (code == platform::DosError::FileNotFound || code == platform::DosError::PathNotFound) {
    lib.LibError = 0;
    return 0;
  }
  return -1;
}

}  // namespace util
