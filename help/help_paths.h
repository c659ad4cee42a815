// The names and places of the help viewer's files, all under the program directory: the shared
// ones (THELP\, the paste file, the history) as common/ names them, and the help files.
#pragma once

#include <string>
#include <string_view>

#include "common/program_directory.h"

namespace help {

// The three bytes in front of the help files' names, so that they are not opened as sources.
inline constexpr std::string_view kHelpNamePrefix = "\xFF \xFF";

struct HelpPaths {
  HelpPaths() = default;
  explicit HelpPaths(const common::WorkPaths& shared);

  std::string program_dir;
  std::string help_dir;         // THELP, without a trailing "\"
  std::string help_file;        // THELP\ + prefix + THELP.HLP
  std::string aux_prefix;       // THELP\ + prefix
  std::string paste_file;       // THELP\HPASTE.DAT
  std::string history_file;     // THELP\HHISTORY.DAT
  std::string history_scratch;  // HIST.TMP in the program directory

  // Auxiliary topic file n (1 to 9) in THELP\, and where it lies before installation.
  std::string AuxFile(int n) const;
  std::string UninstalledHelpFile() const;
  std::string UninstalledAuxFile(int n) const;
};

}  // namespace help
