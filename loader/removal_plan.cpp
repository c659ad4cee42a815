// Removal plan over piece-map lines.
#include "loader/removal_plan.h"

#include "common/sub_map.h"
#include "loader/piece_names.h"

namespace loader {

std::string RemovedModulePiece(std::string_view entry) {
  const auto dot = entry.find('.');
  if (dot == std::string_view::npos || !IsSafePieceBase(entry.substr(0, dot))) return {};
  // The piece the line names in the piece map (a text file's piece is the whole line), and only
  // a name that stays inside TEMP\.
  if (entry.find_first_of("\\/:*?") != std::string_view::npos) return {};
  return common::PieceFileName(entry).value_or(std::string());
}

RemovalPlan PlanRemoval(const std::vector<std::string>& map_lines, std::string_view entry) {
  RemovalPlan plan;
  const std::size_t n = map_lines.size();
  for (std::size_t i = 0; i < n;) {
    const std::string& line = map_lines[i];
    if (line == entry) {
      plan.matched = true;
      ++i;
      while (i < n && common::IsSubroutineLine(map_lines[i])) {
        const std::string_view name = std::string_view(map_lines[i]).substr(1);
        if (IsSafePieceBase(name)) plan.pieces_to_delete.push_back(std::string(name) + ".SUB");
        ++i;
      }
      continue;
    }
    const bool last = i + 1 == n;
    if (!line.empty()) {
      plan.new_sub_map += line;
      if (!last) plan.new_sub_map += "\r\n";
      if (!common::IsSubroutineLine(line)) {
        plan.new_module_list += line;
        if (!last) plan.new_module_list += "\r\n";
      }
    }
    ++i;
  }
  if (plan.matched) {
    if (std::string piece = RemovedModulePiece(entry); !piece.empty()) {
      plan.pieces_to_delete.push_back(std::move(piece));
    }
  }
  return plan;
}

}  // namespace loader
