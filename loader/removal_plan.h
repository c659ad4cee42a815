// The module removal as a plan over the piece map's lines: the rewritten piece map and module
// list, and the pieces to delete. Only pieces of a module line that matched are deleted, and only
// when their names are plain names, so no path in the map can reach outside TEMP\.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace loader {

struct RemovalPlan {
  std::string new_sub_map;      // written as one line-text element (text, CR LF, Ctrl-Z)
  std::string new_module_list;  // the bare module lines of the remaining map
  std::vector<std::string> pieces_to_delete;  // file names in TEMP\: subroutines, then the module
  bool matched = false;
};

// map_lines: the piece map's lines (n > 1). The line equal to entry (byte for byte) and the "~"
// lines right after it are dropped; every other non-empty line is kept, followed by CR LF unless
// it is the last line; lines that do not begin with "~" also go to the module list.
RemovalPlan PlanRemoval(const std::vector<std::string>& map_lines, std::string_view entry);

// The piece of a removed module line, as the piece map names it (base + ".MOD" for a module, the
// line itself for a text file); empty when the line names no piece or is not a plain name.
std::string RemovedModulePiece(std::string_view entry);

}  // namespace loader
