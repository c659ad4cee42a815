// Deleting a file by name (DOS 41h).
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// 0 when no file of that name is there afterwards (a file that was not there counts as
// deleted); -1 with LibError (256 + the DOS code, or a device code) when it could not be
// deleted, also for a read-only file (261). Wildcards are not expanded.
[[nodiscard]] int16_t DeleteFile(Library& lib, std::string_view name);

}  // namespace util
