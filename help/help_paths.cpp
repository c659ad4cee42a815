// The help viewer's file names.
#include "help/help_paths.h"

namespace help {

HelpPaths::HelpPaths(std::string program_directory)
    : program_dir(std::move(program_directory)),
      help_dir(program_dir + "THELP"),
      help_file(help_dir + "\\" + std::string(kHelpNamePrefix) + "THELP.HLP"),
      aux_prefix(help_dir + "\\" + std::string(kHelpNamePrefix)),
      paste_file(help_dir + "\\HPASTE.DAT"),
      history_file(help_dir + "\\HHISTORY.DAT"),
      history_scratch(program_dir + "HIST.TMP") {}

std::string HelpPaths::AuxFile(int n) const { return aux_prefix + "HAUX.00" + std::to_string(n); }

std::string HelpPaths::UninstalledHelpFile() const {
  return program_dir + std::string(kHelpNamePrefix) + "THELP.HLP";
}

std::string HelpPaths::UninstalledAuxFile(int n) const {
  return program_dir + std::string(kHelpNamePrefix) + "HAUX.00" + std::to_string(n);
}

}  // namespace help
