// Library start-up (the facts found about the machine, written into the program's display
// record), shutdown, and the clean-up that runs at program end.
#pragma once

#include <cstdint>

namespace util {

class Library;
struct DisplayRecord;

// 0 the first time; 1 when the clean-up was registered already (every fact is found and written
// again all the same); -1 when the run time's list of exit routines was full. LibError is 0.
int16_t LibStartup(Library& lib, DisplayRecord& record);
// Runs LibCleanup when the library is started; otherwise does nothing.
void LibShutdown(Library& lib);
// Closes registered handles, releases expanded memory, puts back the kept vectors, frees the
// DOS blocks and resets the kept state. A second run does no harm.
void LibCleanup(Library& lib);

}  // namespace util
