// The vectors of interrupts 21h, 05h, 1Ch and 09h as start-up found them, put back by the
// clean-up so that nothing a program hooked outlives it.
#pragma once

namespace util {

class Library;

// Keeps each vector that is not kept already (DOS function 35h).
void SaveLibVectors(Library& lib);
// Puts back each kept vector (DOS function 25h) and marks it not kept.
void RestoreLibVectors(Library& lib);

}  // namespace util
