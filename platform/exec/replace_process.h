// Ending this program and starting another one of ours in its place: the process image is
// replaced (the terminal stays as it is, so nothing flashes) and the tail is handed over as our
// programs hand tails to each other.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Returns only when the program could not be started (errno says why).
void ReplaceProcess(const std::string& host_path, std::string_view tail);

}  // namespace platform
