// Moving a whole array to or from a named file in one call: string arrays as the lines of a
// LineTextFile (each element and CR LF, one Ctrl-Z at the end), arrays of fixed-size elements
// as their bytes, straight between the file and the array's memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/far_pointer.h"

namespace util {

class Library;

// The array argument: what the elements are, how many there are, where they lie.
struct ArrayArg {
  enum class Kind { Strings, Fixed };
  Kind kind = Kind::Strings;
  // Strings: the elements from the lower bound up; its size is the element count.
  std::vector<std::string>* strings = nullptr;
  // Fixed: the elements' storage in the machine's memory and the size of one element.
  platform::FarPtr storage{};
  uint16_t element_size = 0;
  // The element count of each dimension (one entry for a one-dimensional array).
  std::vector<uint32_t> dimensions;
  bool huge = false;
  // A string array is kept in the program's data segment (default near storage).
  bool near_data = true;

  static ArrayArg Of(std::vector<std::string>& elements) {
    ArrayArg a;
    a.strings = &elements;
    a.dimensions = {static_cast<uint32_t>(elements.size())};
    return a;
  }
  static ArrayArg Fixed(platform::FarPtr storage, uint16_t element_size, uint32_t count, bool huge = false) {
    ArrayArg a;
    a.kind = Kind::Fixed;
    a.storage = storage;
    a.element_size = element_size;
    a.dimensions = {count};
    a.huge = huge;
    return a;
  }
};

// count: on entry the most elements to move (0 = all), on return the number moved; written on
// every return. Each returns 0, or -1 with LibError.
[[nodiscard]] int16_t AppendArray(Library& lib, int32_t& count, ArrayArg& array, std::string_view name);
[[nodiscard]] int16_t SaveArray(Library& lib, int32_t& count, ArrayArg& array, std::string_view name);
[[nodiscard]] int16_t LoadArray(Library& lib, int32_t& count, ArrayArg& array, std::string_view name);

}  // namespace util
