// The paste file written through a scratch file beside it, renamed over it once complete.
#include "help/paste_file.h"

#include <vector>

#include "help/help_state.h"
#include "help/indexed_file.h"
#include "util/files/directories.h"
#include "util/files/text_arrays.h"

namespace help {

void SavePasteFile(HelpState& state, const std::optional<std::string>& paste_item) {
  if (!paste_item || paste_item->empty()) return;
  util::Library& lib = state.lib;
  const std::string scratch = state.paths.help_dir + "\\HPASTE.TMP";
  RemoveFile(lib, scratch);
  std::vector<std::string> lines{*paste_item};
  util::ArrayArg array = util::ArrayArg::Of(lines);
  int32_t count = 0;
  if (util::SaveArray(lib, count, array, scratch) != 0 || count != 1) {
    RemoveFile(lib, scratch);
    return;
  }
  if (!RemoveFile(lib, state.paths.paste_file)) {
    RemoveFile(lib, scratch);
    return;
  }
  util::RenameFile(lib, scratch, state.paths.paste_file);
}

}  // namespace help
