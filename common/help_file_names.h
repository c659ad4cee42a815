// The names of the help viewer's files. The help file and the auxiliary topic files begin with a
// three-byte prefix, so that a user never opens them as sources by accident.
#pragma once

#include <string>
#include <string_view>

namespace common {

// 255, blank, 255: DOS bytes of code page 437.
inline constexpr std::string_view kHelpNamePrefix = "\xFF\x20\xFF";
inline constexpr std::string_view kHelpDirName = "THELP";
inline constexpr std::string_view kHelpFileName = "THELP.HLP";
inline constexpr int kFirstAuxFile = 1;
inline constexpr int kLastAuxFile = 9;

// The name prefix + "THELP.HLP".
std::string PrefixedHelpFileName();
// The name prefix + "HAUX.00" + number (one digit, kFirstAuxFile to kLastAuxFile).
std::string PrefixedAuxFileName(int number);

}  // namespace common
