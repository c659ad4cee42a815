// The DOS version, asked once and kept.
#pragma once

#include <cstdint>

namespace util {

class Library;

// major x 100 + minor (DOS 3.30 gives 330). Asks DOS (function 30h) only while no answer is kept.
int DosVersion(Library& lib);
// Asks DOS again and keeps the answer.
void AskDosVersion(Library& lib);

}  // namespace util
