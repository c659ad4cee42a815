// Program directory and work-file paths.
#include "common/program_directory.h"

namespace common {

// Derives the program directory from a program's path and builds the work-file paths under it.
// ProgramDirectoryFrom returns text that ends in a backslash, and WorkPaths and
// ResolveUnderProgramDirectory rely on that, since they join directory and name without adding a
// separator. A path without a directory part gives a lone backslash.
std::string ProgramDirectoryFrom(std::string_view program_path, std::string_view own_name) {
  std::string dir;
  // An empty name would be found at position 0 and cut the path to nothing, so it takes the
  // last-backslash branch.
  const auto at = own_name.empty() ? std::string_view::npos : program_path.find(own_name);
  if (at != std::string_view::npos) {
    dir = std::string(program_path.substr(0, at));
  } else {
    const auto slash = program_path.rfind('\\');
    dir = slash == std::string_view::npos ? std::string() : std::string(program_path.substr(0, slash + 1));
  }
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

bool IsFullDosPath(std::string_view path) {
  // The size test comes first because substr(1, 2) throws on an empty path; "C:\" alone has three
  // characters and does not count.
  return path.size() > 3 && path.substr(1, 2) == ":\\";
}

std::string ResolveUnderProgramDirectory(std::string_view program_dir, std::string_view path) {
  if (IsFullDosPath(path)) return std::string(path);
  return std::string(program_dir) + std::string(path);
}

// Members initialize in declaration order: program_dir, then temp_dir and help_dir, must stay
// declared before the paths built from them.
WorkPaths::WorkPaths(std::string program_directory)
    : program_dir(std::move(program_directory)),
      state_file(program_dir + "TARNIVO.DAT"),
      sub_map(program_dir + "SUBMAP.DAT"),
      module_list(program_dir + "MODLIST.DAT"),
      temp_dir(program_dir + "TEMP"),
      rebuild_dir(temp_dir + "\\TEMP2\\"),
      blocks_dir(program_dir + "BLOCKS\\"),
      settings_file(program_dir + "TARNIVO.CFG"),
      ppl_commands(program_dir + "PPLCMDS.DAT"),
      pcb_commands(program_dir + "PCBCMDS.DAT"),
      swap_file(program_dir + "SSHELL.TMP"),
      help_dir(program_dir + "THELP"),
      paste_file(help_dir + "\\HPASTE.DAT"),
      history_file(help_dir + "\\HHISTORY.DAT"),
      history_scratch(program_dir + "HIST.TMP"),
      editor_program(program_dir + std::string(kEditorProgramName)),
      loader_program(program_dir + std::string(kLoaderProgramName)),
      help_program(program_dir + std::string(kHelpProgramName)) {}

std::string WorkPaths::Piece(std::string_view file_name) const {
  return temp_dir + "\\" + std::string(file_name);
}

}  // namespace common
