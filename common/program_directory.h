// The program directory and the fixed work-file paths under it. Every file the three programs
// share is named from the program directory, never from the current directory.
#pragma once

#include <string>
#include <string_view>

namespace common {

inline constexpr std::string_view kLoaderProgramName = "TARSYS.EXE";
inline constexpr std::string_view kEditorProgramName = "TARNIVO.EXE";
inline constexpr std::string_view kHelpProgramName = "THELP.EXE";

// The text of program_path before the first occurrence of own_name (byte for byte), with "\"
// appended when it does not end in one. When the name is not in the path (the program file was
// stored under another name), the text up to and including the last "\".
std::string ProgramDirectoryFrom(std::string_view program_path, std::string_view own_name);

// True for a path that begins with a drive letter and ":\" (more than three characters, ":\"
// at the second position); any other module path is relative to the program directory.
bool IsFullDosPath(std::string_view path);

// A module or project path as the loader and the editor resolve it.
std::string ResolveUnderProgramDirectory(std::string_view program_dir, std::string_view path);

// The work files under one program directory (which ends in "\").
struct WorkPaths {
  explicit WorkPaths(std::string program_directory);

  std::string program_dir;
  std::string state_file;     // TARNIVO.DAT
  std::string sub_map;        // SUBMAP.DAT
  std::string module_list;    // MODLIST.DAT
  std::string temp_dir;       // TEMP, without a trailing "\"
  std::string rebuild_dir;    // TEMP\TEMP2\ (modules reassembled for saving)
  std::string editor_program;
  std::string loader_program;

  // TempDir + "\" + file name.
  std::string Piece(std::string_view file_name) const;
};

}  // namespace common
