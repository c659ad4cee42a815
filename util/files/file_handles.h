// Opening, creating and closing files by DOS handle. Every handle an open routine returns is
// entered in the HandleRegistry; CloseFile releases the handle's locks and line window too.
#pragma once

#include <cstdint>
#include <string_view>

#include "util/lib/library.h"

namespace util {

// share: the DOS sharing byte (10h deny all, 20h deny write, 30h deny read, 40h deny none, 80h
// not inherited); only its high four bits are used, and only from DOS 3.00 on.
[[nodiscard]] int16_t OpenRead(Library& lib, int16_t share, std::string_view name);
// Opens for writing, creating a missing file; an existing file is positioned at its end, one
// byte back when that last byte is an end mark (Ctrl-Z), so the first write replaces it.
[[nodiscard]] int16_t OpenAppend(Library& lib, int16_t share, std::string_view name);
[[nodiscard]] int16_t CreateFile(Library& lib, int16_t attr, int16_t share, std::string_view name);
[[nodiscard]] int16_t OpenOrCreate(Library& lib, int16_t attr, int16_t share, std::string_view name);
[[nodiscard]] int16_t CloseFile(Library& lib, int16_t handle);
[[nodiscard]] int16_t CloseWithEndMark(Library& lib, int16_t handle);
int32_t HandleSize(Library& lib, int16_t handle);

// The open byte's sharing bits for this DOS: share AND F0h from 3.00 on, else nothing.
uint8_t SharingBits(Library& lib, int16_t share);

}  // namespace util
