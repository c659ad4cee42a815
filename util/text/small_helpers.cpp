// Integer helpers and month names.
#include "util/text/small_helpers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "util/lib/library.h"

namespace util {

namespace {

// Compares and clamps 16-bit integers and puts month names into lib.ResultString. Both month
// routines look the name up through NameOf and return a reference to that shared member, so the
// next routine that sets it changes the text seen through the reference.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string_view NameOf(int16_t month) {
  // Must come before the subtraction, as month 0 would give index -1.
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<size_t>(month - 1)];
}

}  // namespace

int16_t MaxInt(int16_t a, int16_t b) { return std::max(a, b); }
int16_t MinInt(int16_t a, int16_t b) { return std::min(a, b); }
// The outer max wins when low exceeds high: ClampInt(5, 1, 3) gives 5.
int16_t ClampInt(int16_t low, int16_t x, int16_t high) { return std::max(low, std::min(x, high)); }
void NoOperation() {}

const std::string& MonthName(Library& lib, int16_t month) {
  SetResultString(lib, NameOf(month));
  return lib.ResultString;
}

const std::string& MonthAbbrev(Library& lib, int16_t month) {
  SetResultString(lib, NameOf(month).substr(0, 3));
  return lib.ResultString;
}

}  // namespace util
