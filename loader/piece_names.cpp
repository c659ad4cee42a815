// Piece and module names.
#include "loader/piece_names.h"


#include "common/sub_map.h"
#include "loader/command_line.h"

namespace loader {

// Derives file names by text alone; only NewModulePath looks at the disk, through the exists
// callback. The path functions split off the directory first and search for "." in the last
// component, so a dot in a directory name is never taken for an extension.
std::string RenamedDuplicate(std::string_view name) {
  std::string renamed(name);
  if (renamed.empty()) return "_";
  renamed.back() = '_';
  return renamed;
}

namespace {
std::pair<std::string, std::string> SplitDirectory(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  if (slash == std::string_view::npos) return {std::string(), std::string(path)};
  // The separator stays with the directory, so dir + name gives a full path again.
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}
}  // namespace

std::string ConvertedModuleName(std::string_view current_file) {
  auto [dir, name] = SplitDirectory(current_file);
  const auto dot = name.find('.');
  if (dot == std::string::npos) return dir + name + ".TPS";
  // Cutting at the first dot turns "A.B\MAIN.V2.BAS" into "A.B\MAIN.TPS".
  return dir + name.substr(0, dot + 1) + "TPS";
}

std::optional<std::string> NewModulePath(std::string_view current_file,
                                         const std::function<bool(const std::string&)>& exists) {
  auto [dir, name] = SplitDirectory(current_file);
  if (name.find('.') == std::string::npos) name += ".TPS";
  else if (name.back() == '.') name += "TPS";
  if (!exists(dir + name)) return dir + name;

  const auto dot = name.find('.');
  const std::string extension = name.substr(dot);
  std::string base = name.substr(0, dot);
  // "MENU.TPS" becomes "MEN_.TPS"; "A.TPS" has no character to spare and becomes "MOD_A.TPS".
  std::string candidate = dot <= 1 ? "MOD_" + name.substr(0, 1) + ".TPS"
                                   : base.substr(0, base.size() - 1) + "_" + extension;
  if (!exists(dir + candidate)) return dir + candidate;
  // Further candidates keep the "_" and number the name: NAM_1 ... NAM_9.
  const std::string stem = candidate.substr(0, candidate.find('.'));
  // Six characters plus "_" and a digit fit the eight of a DOS base name: "MENUFIL_" leads to
  // "MENUFI_1".
  const std::string cut = stem.substr(0, std::min<std::size_t>(stem.size(), 6));
  const std::string tail = candidate.substr(candidate.find('.'));
  for (char digit = '1'; digit <= '9'; ++digit) {
    std::string numbered = cut + "_" + digit + tail;
    if (!exists(dir + numbered)) return dir + numbered;
  }
  return std::nullopt;
}

}  // namespace loader
