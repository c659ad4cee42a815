// Fixed contents of the state file, and reading and saving its slots.
#include "common/state_file.h"

#include <vector>

#include "common/list_file.h"

namespace common {

// Builds, reads and saves the ten state slots, leaving the file work to the list-file routines.
// Slot i is line i + 1 of the file. EmptyProjectState starts from these defaults and replaces only
// slot 1, so a changed default reaches both.
StateSlots DefaultState(std::string_view program_dir) {
  StateSlots slots;
  slots[0] = std::string(program_dir);
  slots[1] = std::string(kNoProject);
  slots[2] = std::string(kUntitled);
  slots[3] = "0";
  for (int i = 4; i < kStateLineCount; ++i) slots[i] = " ";
  return slots;
}

StateSlots EmptyProjectState(std::string_view program_dir, std::string_view project_path) {
  StateSlots slots = DefaultState(program_dir);
  slots[1] = std::string(project_path);
  return slots;
}

std::optional<StateSlots> ReadStateSlots(util::Library& lib, std::string_view path) {
  const auto lines = ReadListLines(lib, path);
  if (!lines) return std::nullopt;
  StateSlots slots;
  // A file of four lines fills slots 0 to 3; the others stay empty strings, not the single blanks
  // of DefaultState.
  for (std::size_t i = 0; i < lines->size() && i < slots.size(); ++i) slots[i] = (*lines)[i];
  return slots;
}

int16_t SaveStateSlots(util::Library& lib, std::string_view path, const StateSlots& slots) {
  return SaveListLines(lib, path, std::vector<std::string>(slots.begin(), slots.end()));
}

bool HoldsNonBlank(std::string_view text) {
  return text.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace common
