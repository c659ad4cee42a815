// A real-mode segment:offset address and its linear form.
#pragma once

#include <cstdint>

namespace platform {

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;

  constexpr uint32_t Linear() const { return (uint32_t{segment} << 4) + offset; }
  constexpr bool IsNull() const { return segment == 0 && offset == 0; }
  friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

}  // namespace platform
