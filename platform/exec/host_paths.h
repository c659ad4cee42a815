// Host paths for the programs that load-and-execute and the command interpreter start, over the
// file services' drive map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DriveMap;

// The words of a command tail, split at blanks and tabs, as a program that is not ours gets
// them as separate arguments.
std::vector<std::string> TailWords(const std::string& tail);

// True when a word names a DOS path with a drive: a letter, ":" and "\".
bool IsDrivePath(std::string_view word);

// The host directory that is the current directory of the current drive.
std::string CurrentHostDirectory(const DriveMap& drives);

// Makes a host directory the current drive and directory, for a program that runs without a
// machine of its own; false when no drive holds it.
bool EnterHostDirectory(DriveMap& drives, const std::string& host_directory);

}  // namespace platform
