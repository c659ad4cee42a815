// The one table that turns a host errno into the DOS error code a DOS program expects.
#pragma once

#include "platform/dos/dos_error.h"

namespace platform {

DosError DosErrorFromErrno(int error_number);

}  // namespace platform
