// Where the work area lies, and the machine address of a string's characters.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine/far_pointer.h"

namespace util {

class Library;

int16_t WorkAreaSize(const Library& lib);
uint16_t WorkAreaSegment(const Library& lib);
uint16_t WorkAreaOffset(const Library& lib);
platform::FarPtr WorkAreaAddress(const Library& lib);

// Host strings have no place in machine memory of their own, so the text is placed in the
// library's string space (the rest of its data segment after the work area) and that address
// is given; a text longer than the space is placed as far as it fits. Returns the text's length.
int16_t StringAddress(Library& lib, std::string_view text, uint16_t& segment, uint16_t& offset);

}  // namespace util
