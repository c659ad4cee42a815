// Progress-line centring.
#include "loader/progress_text.h"

namespace loader {

std::string ProgressText(std::string_view text) {
  const int twice = kProgressField - static_cast<int>(text.size());
  int pad = 0;
  if (twice > 0) {
    pad = twice / 2;
    // An odd difference is a half: round to the even neighbour.
    if (twice % 2 != 0 && pad % 2 != 0) ++pad;
  }
  std::string out(static_cast<std::size_t>(pad), ' ');
  out += text;
  out.append(static_cast<std::size_t>(pad), ' ');
  return out;
}

}  // namespace loader
