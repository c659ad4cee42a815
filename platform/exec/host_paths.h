// DOS paths and host paths for the programs that load-and-execute starts: a drive letter maps to
// a host directory, and each component is found case-insensitively (an exact match first, then
// the first in name order), as the file services resolve names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DosLocation {
  char drive = 'C';
  std::string directory;  // without the drive and the leading backslash; empty for the root
};

// The host path of a DOS path relative to a current location. Components that do not exist are
// kept as written (so a missing program has a host path that does not exist); nullopt when the
// drive is not mapped.
std::optional<std::string> HostPathOf(const std::map<char, std::string>& drives,
                                      const DosLocation& current, std::string_view dos_path);

// The DOS path of a host path under one of the mapped drives, upper case; nullopt when no drive
// holds it.
std::optional<std::string> DosPathOf(const std::map<char, std::string>& drives, std::string_view host_path);

// True when a word names a DOS path with a drive: a letter, ":" and "\".
bool IsDrivePath(std::string_view word);

}  // namespace platform
