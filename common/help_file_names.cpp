// The help viewer's prefixed file names.
#include "common/help_file_names.h"

namespace common {

std::string PrefixedHelpFileName() {
  return std::string(kHelpNamePrefix) + std::string(kHelpFileName);
}

std::string PrefixedAuxFileName(int number) {
  return std::string(kHelpNamePrefix) + "HAUX.00" + std::to_string(number);
}

}  // namespace common
