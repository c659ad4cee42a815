// Where the lines of a block of bytes end: the offsets of every CR and of every LF that does not
// follow a CR in the block (the LF of a CR LF belongs to the CR's end).
#pragma once

#include <cstddef>
#include <cstdint>

namespace util {

// Lists the offsets of the line ends among the block's first `size` bytes, in order, and returns
// their number. The block is read in whole words of 64 bytes, so the bytes up to the end of the
// word that holds the last one must be readable (what lies past `size` is not listed); `ends`
// has room for one offset per byte and two more. Uses AVX2 where the processor has it.
uint16_t ListLineEnds(const char* bytes, size_t size, uint16_t* ends);

// The same list without AVX2 (16-byte compares on x86-64), which processors without AVX2 run;
// it gives what ListLineEnds gives on any processor.
uint16_t ListLineEndsWithoutAvx2(const char* bytes, size_t size, uint16_t* ends);

}  // namespace util
