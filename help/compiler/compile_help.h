// From sources to help files: the writers' topic files and word texts, the word tables, the
// generated pages (word pages, word lists, letter indexes), all through one markup compiler.
#pragma once

#include <string>
#include <vector>

#include "help/compiler/help_layout.h"
#include "help/compiler/ppl_words.h"

namespace help_compiler {

struct HelpSources {
  std::vector<PplWord> words;
  std::vector<std::pair<std::string, std::string>> topic_files;  // file name, text
  std::vector<std::pair<std::string, std::string>> word_files;   // file name, text
};

struct CompiledHelp {
  std::vector<HelpTopic> topics;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

CompiledHelp CompileHelp(const HelpSources& sources);

// Writes the help file and the auxiliary files under their prefixed host names into the
// program directory, where the viewer installs them from on its first start, removes the
// auxiliary files that this help no longer uses, and deletes copies that an earlier run
// installed in THELP\, so the new help is the one shown.
bool WriteHelpFiles(const HelpFileImage& image, const std::string& program_dir,
                    std::string& error);

}  // namespace help_compiler
