// The help viewer's file names.
#include "help/help_paths.h"

namespace help {

// Derives the viewer's full file names from the shared work paths; help_dir must stay declared
// ahead of help_file and aux_prefix, because both are built from it.
HelpPaths::HelpPaths(const common::WorkPaths& shared)
    : program_dir(shared.program_dir),
      help_dir(shared.help_dir),
      help_file(help_dir + "\\" + std::string(kHelpNamePrefix) + "THELP.HLP"),
      aux_prefix(help_dir + "\\" + std::string(kHelpNamePrefix)),
      paste_file(shared.paste_file),
      history_file(shared.history_file),
      history_scratch(shared.history_scratch) {}

// Takes one digit: 3 ends in HAUX.003.
std::string HelpPaths::AuxFile(int n) const { return aux_prefix + "HAUX.00" + std::to_string(n); }

// program_dir must end in its own backslash; none is added.
std::string HelpPaths::UninstalledHelpFile() const {
  return program_dir + std::string(kHelpNamePrefix) + "THELP.HLP";
}

std::string HelpPaths::UninstalledAuxFile(int n) const {
  return program_dir + std::string(kHelpNamePrefix) + "HAUX.00" + std::to_string(n);
}

}  // namespace help
