// Checks help files as the viewer will read them: the index and its fields, every topic's text
// lines (width, colours, links), the names that the programs ask for, and that every topic can
// be reached from CONTENTS. It reads the written bytes, not the compiler's model, so it checks
// what ships.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace help_compiler {

struct HelpFileSet {
  std::string help_bytes;
  std::map<int, std::string> aux_bytes;  // the auxiliary files present, by number
};

struct CheckRequest {
  std::vector<std::string> required_topics;  // upper case
  std::vector<std::string> word_list_items;  // each must have a topic (upper-cased item)
};

struct CheckReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> topic_names;  // as the index spells them, in index order
};

CheckReport CheckHelpFiles(const HelpFileSet& files, const CheckRequest& request);

// Reads the help file and auxiliary files 1 to 9 under their prefixed host names from a
// directory. False when the help file is missing.
bool ReadHelpFileSet(const std::string& directory, HelpFileSet& files);

}  // namespace help_compiler
