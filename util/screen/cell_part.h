// Which bytes of screen cells a read takes: the help viewer's region parts use these numbers.
#pragma once

#include <cstdint>

namespace util {

enum class CellPart : uint8_t { Cells = 0, Characters = 1, Attributes = 2 };

}  // namespace util
