// The math coprocessor and the class of the processor, asked on request and kept.
#pragma once

#include <cstdint>

namespace util {

class Library;

// -1 when a math coprocessor answers, else 0. Only a found coprocessor is remembered.
int16_t HasMathCoprocessor(Library& lib);
// 86, 88, 186, 188, 20 (NEC V20), 30 (NEC V30), 286, 386 or 486; kept after the first call.
int16_t ProcessorClass(Library& lib);

}  // namespace util
