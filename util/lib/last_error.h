// Reading and setting the library's last-error value.
#pragma once

#include <cstdint>

namespace util {

class Library;

int16_t LibLastError(const Library& lib);
// Returns LibError and sets it to 0.
int16_t TakeLastError(Library& lib);
void SetLastError(Library& lib, int16_t code);

}  // namespace util
