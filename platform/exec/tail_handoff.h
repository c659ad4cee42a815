// How one of our programs hands a child of ours its command tail byte for byte: an environment
// entry whose value is the target's host path, a line feed and the tail. The receiver takes it
// only when the path is its own, and removes it so that nothing it starts inherits it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DriveMap;

inline constexpr const char* kTailEntryName = "TARN_COMMAND_TAIL";

// The entry's value for a target.
std::string TailEntryValue(std::string_view target_host_path, std::string_view tail);

// The tail handed to the program at own_host_path, and removes the entry from this process's
// environment whether or not it was meant for it. nullopt when it was not.
std::optional<std::string> TakeHandedTail(std::string_view own_host_path);

// A tail for a program started from a Linux shell: the arguments joined by one blank, where
// each argument that names an existing host file or directory, or that is absolute or holds a
// "/" (a file that does not exist yet), becomes its DOS path. A DOS switch ("/A:NAME") or a
// word that begins with a drive ("C:") is left as it is.
std::string TailFromArguments(const DriveMap& drives, int argc, char** argv);

}  // namespace platform
