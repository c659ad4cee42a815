// Small integer helpers, month names and the routine that does nothing.
#pragma once

#include <cstdint>
#include <string>

namespace util {

class Library;

int16_t MaxInt(int16_t a, int16_t b);
int16_t MinInt(int16_t a, int16_t b);
// max(low, min(x, high)).
int16_t ClampInt(int16_t low, int16_t x, int16_t high);
void NoOperation();

// "January" to "December"; the empty text outside 1 to 12.
const std::string& MonthName(Library& lib, int16_t month);
// The first three letters of the name.
const std::string& MonthAbbrev(Library& lib, int16_t month);

}  // namespace util
