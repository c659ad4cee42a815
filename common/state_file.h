// The state file TARNIVO.DAT: ten lines that say what is loaded. The loader and the editor both
// write it, always as a whole array of ten lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace util {
class Library;
}

namespace common {

inline constexpr int kStateLineCount = 10;
using StateSlots = std::array<std::string, kStateLineCount>;

inline constexpr std::string_view kNoProject = "NONE";
inline constexpr std::string_view kUntitled = "Untitled";

// ProgramDirectory, "NONE", "Untitled", "0" and six lines of one blank (line 5 is a blank, not 0).
StateSlots DefaultState(std::string_view program_dir);

// An empty project held under its name: like the default, with line 2 the project's path.
StateSlots EmptyProjectState(std::string_view program_dir, std::string_view project_path);

// The slots as the file holds them: its first ten lines, missing lines empty; nullopt, with
// LibError, when the file is missing or unreadable.
std::optional<StateSlots> ReadStateSlots(util::Library& lib, std::string_view path);
// The ten slots saved as one array through a scratch file: on failure the old state file keeps
// its bytes. 0, or -1 with LibError.
[[nodiscard]] int16_t SaveStateSlots(util::Library& lib, std::string_view path, const StateSlots& slots);

// True when the text holds anything but blanks.
bool HoldsNonBlank(std::string_view text);

}  // namespace common
