// The paste file replaced as a whole through the library's safe replacement.
#include "help/paste_file.h"

#include <vector>

#include "help/help_state.h"
#include "util/files/safe_replace.h"

namespace help {

void SavePasteFile(HelpState& state, const std::optional<std::string>& paste_item) {
  if (!paste_item || paste_item->empty()) return;
  (void)util::SafeReplaceLines(state.lib, state.paths.paste_file, std::vector<std::string>{*paste_item});
}

}  // namespace help
