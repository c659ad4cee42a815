// Work item to piece file.
#include "editor/item_files.h"

#include "common/sub_map.h"

namespace editor {

// Maps a list entry to the name of the piece file holding its text, and tells text pieces by their
// extension. A leading blank marks a subroutine and is tested first.
std::optional<std::string> ItemFileName(std::string_view entry, std::string_view untitled_name) {
  if (!entry.empty() && entry.front() == ' ') {
    const size_t first = entry.find_first_not_of(' ');
    // An entry of blanks alone has no name.
    if (first == std::string_view::npos) return std::nullopt;
    return std::string(entry.substr(first)) + std::string(common::kSubroutinePieceExtension);
  }
  if (entry.empty() || entry == untitled_name) return std::nullopt;
  // The comparison is case-sensitive.
  if (entry.ends_with(common::kTextExtension)) return std::string(entry);
  return std::string(common::BaseName(entry)) + std::string(common::kModulePieceExtension);
}

bool IsTextItemFile(std::string_view item_path) { return item_path.ends_with(common::kTextExtension); }

}  // namespace editor
