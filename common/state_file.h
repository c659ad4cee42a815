// The state file TARNIVO.DAT: ten lines that say what is loaded. The loader and the editor both
// write it, always as a whole array of ten lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace common {

inline constexpr int kStateLineCount = 10;
using StateSlots = std::array<std::string, kStateLineCount>;

inline constexpr std::string_view kNoProject = "NONE";
inline constexpr std::string_view kUntitled = "Untitled";

// ProgramDirectory, "NONE", "Untitled", "0" and six lines of one blank (line 5 is a blank, not 0).
StateSlots DefaultState(std::string_view program_dir);

// An empty project held under its name: like the default, with line 2 the project's path.
StateSlots EmptyProjectState(std::string_view program_dir, std::string_view project_path);

// True when the text holds anything but blanks.
bool HoldsNonBlank(std::string_view text);

}  // namespace common
