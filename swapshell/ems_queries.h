// Queries of the expanded-memory manager through interrupt 67h. They work once start-up found a
// manager (its page frame kept by the library); without one they set LibError to -1 and return
// -1. A refusal by the manager leaves its error code (80h-8Fh) in LibError.
#pragma once

#include <cstdint>

namespace util {
class Library;
}

namespace swapshell {

int16_t EmsFreePages(util::Library& lib);
int16_t EmsTotalPages(util::Library& lib);
// The page-frame segment, -1 when no manager is known.
int32_t EmsPageFrame(util::Library& lib);
// The manager's status (0 = working) as it answers, -1 when no manager is known.
int16_t EmsStatus(util::Library& lib);
// Major x 100 + minor x 10 (3.2 gives 320).
int16_t EmsVersion(util::Library& lib);

}  // namespace swapshell
