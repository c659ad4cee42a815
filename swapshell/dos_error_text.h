// The texts of LibError values: device errors 1-15, write protection 255, and 256 plus a DOS
// error code; any other code gives the text of the table's end row.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {
class Library;
}

namespace swapshell {

// The text as the table holds it.
std::string_view ErrorTextOf(int16_t code);
// The text in the work area, handed back as ResultString.
const std::string& DosErrorText(util::Library& lib, int16_t code);
int16_t DosErrorTextLength(int16_t code);

}  // namespace swapshell
