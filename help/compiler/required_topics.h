// The topic names that the programs ask the help viewer for: the viewer's own (its keys and
// links) and every topic that an editor command sets. Letter indexes and hint topics follow
// from the files and are checked apart.
#pragma once

#include <string>
#include <vector>

namespace help_compiler {

std::vector<std::string> ViewerTopicNames();
std::vector<std::string> EditorTopicNames();
// Both lists.
std::vector<std::string> RequiredTopicNames();

}  // namespace help_compiler
