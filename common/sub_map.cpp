// Piece-map lines to piece files.
#include "common/sub_map.h"

namespace common {

namespace {
// Turns piece-map lines into piece file names and cuts names out of paths. PieceFileName tests the
// subroutine mark before the extensions, so "~A.TXT" gives "A.TXT.SUB". Extensions are compared
// byte for byte, in upper case only.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
}  // namespace

std::optional<std::string> PieceFileName(std::string_view map_line) {
  if (IsSubroutineLine(map_line)) {
    // A lone "~" has no name and would otherwise give just ".SUB".
    if (map_line.size() < 2) return std::nullopt;
    return std::string(map_line.substr(1)) + std::string(kSubroutinePieceExtension);
  }
  if (EndsWith(map_line, kTextExtension)) return std::string(map_line);
  if (EndsWith(map_line, kModuleExtension)) {
    return std::string(BaseName(map_line)) + std::string(kModulePieceExtension);
  }
  return std::nullopt;
}

std::string_view BaseName(std::string_view file_name) {
  // Without a dot, find returns npos and substr keeps the whole name.
  return file_name.substr(0, file_name.find('.'));
}

std::string_view BareName(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace common
