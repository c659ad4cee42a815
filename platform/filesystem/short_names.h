// Short DOS aliases for host names that a DOS directory entry cannot hold: which names fit 8.3,
// and the alias form (up to six characters of the base, "~", a number, up to three of the
// extension), so that find results can name every host file and lookups can reach it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Whether a name in DOS upper case (code page 437) is a valid 8.3 name as it stands: a base of
// one to eight characters, at most one dot followed by one to three characters, and no blank,
// control character or character that DOS names cannot hold ("*+,/:;<=>?[\]|). "." and ".."
// are not names here.
bool FitsDos83(std::string_view dos_upper);

// What an alias of a name is built from: up to six valid characters of its base and up to three
// of its extension (the part after its last dot; leading dots do not start an extension). A
// base without valid characters gives "_".
struct AliasStem {
  std::string base;
  std::string extension;
  bool operator==(const AliasStem&) const = default;
};
AliasStem AliasStemOf(std::string_view dos_upper);

// The alias with a number: "VERYLO~1.MOD"; the base gives up characters so that "~" and the
// number fit in eight.
std::string AliasName(const AliasStem& stem, uint32_t number);

}  // namespace platform
