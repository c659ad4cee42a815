// Project-line classes.
#include "common/project_file.h"

namespace common {

// Sorts a project line by substring tests; case matters, so a line with ".tps" in lower case comes
// out as kInvalid.
ProjectLineKind ClassifyProjectLine(std::string_view upper_line) {
  if (upper_line.find_first_not_of(' ') == std::string_view::npos) return ProjectLineKind::kBlank;
  if (upper_line.find(".TPS") != std::string_view::npos ||
      upper_line.find(".TXT") != std::string_view::npos) {
    return ProjectLineKind::kEntry;
  }
  return ProjectLineKind::kInvalid;
}

}  // namespace common
