// Fixed contents of the state file.
#include "common/state_file.h"

namespace common {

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

bool HoldsNonBlank(std::string_view text) {
  return text.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace common
