// DOS memory blocks for the library's own modules, kept in a table of 50 so that the clean-up
// frees them; the far heap gives memory back to DOS when the arena is short.
#pragma once

#include <cstdint>

namespace util {

class Library;

// The segment of a new block of that many paragraphs, or 0 on every failure (table full, arena
// destroyed, no memory even after shrinking the far heap). When memory was short, largest_free
// (if given) receives the largest block DOS could give, and LibError holds 256 + 8.
uint16_t AllocDosBlock(Library& lib, uint16_t paragraphs, uint16_t* largest_free = nullptr);
// 0; -1 for a segment the table does not hold; -2 when DOS refuses (the slot stays).
int16_t FreeDosBlock(Library& lib, uint16_t segment);
// Frees every block the table holds.
void FreeAllDosBlocks(Library& lib);

}  // namespace util
