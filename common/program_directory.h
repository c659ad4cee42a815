// The program directory and the fixed work-file paths under it. Every file the three programs
// share is named from the program directory, never from the current directory.
#pragma once

#include <array>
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

// The files the three programs share under one program directory (which ends in "\"). Build it
// once from ProgramDirectoryFrom and pass it around; every program names these files only here.
struct WorkPaths {
  explicit WorkPaths(std::string program_directory);

  std::string program_dir;
  // The three index files that say what is loaded.
  std::string state_file;     // TARNIVO.DAT
  std::string sub_map;        // SUBMAP.DAT
  std::string module_list;    // MODLIST.DAT
  std::string temp_dir;       // TEMP, without a trailing "\": the piece files
  std::string rebuild_dir;    // TEMP\TEMP2\ (modules reassembled for saving)
  std::string blocks_dir;     // BLOCKS\ (the editor's block files)
  std::string settings_file;  // TARNIVO.CFG
  std::string ppl_commands;   // PPLCMDS.DAT, the word list of PPL commands
  std::string pcb_commands;   // PCBCMDS.DAT, the word list of macros
  std::string swap_file;      // SSHELL.TMP, the swap file of a child run
  std::string help_dir;       // THELP, without a trailing "\"
  std::string paste_file;     // THELP\HPASTE.DAT, help text handed back to the editor
  std::string history_file;   // THELP\HHISTORY.DAT
  std::string history_scratch;  // HIST.TMP, in the program directory itself
  std::string editor_program;   // TARNIVO.EXE
  std::string loader_program;   // TARSYS.EXE
  std::string help_program;     // THELP.EXE

  // State file, piece map, module list: the files that are deleted together.
  std::array<const std::string*, 3> IndexFiles() const { return {&state_file, &sub_map, &module_list}; }

  // TempDir + "\" + file name.
  std::string Piece(std::string_view file_name) const;
};

}  // namespace common
