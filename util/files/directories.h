// Directories and drives by name: make, change and remove a directory, the current and the last
// drive, changing drive, and renaming.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class Library;

[[nodiscard]] int16_t ChangeDir(Library& lib, std::string_view path);
[[nodiscard]] int16_t RemoveDir(Library& lib, std::string_view path);
[[nodiscard]] int16_t MakeDir(Library& lib, std::string_view path);
// "C:" and the like; LibError untouched.
std::string& CurrentDrive(Library& lib);
int16_t CurrentDriveNumber(Library& lib);
int16_t DriveCount(Library& lib);
std::string& LastDrive(Library& lib);
// drive: 1 = A. 0 when it became current, -1 when not; drive 0 or less gives drive - 1.
int16_t ChangeDrive(Library& lib, int16_t drive);
[[nodiscard]] int16_t RenameFile(Library& lib, std::string_view oldName, std::string_view newName);

}  // namespace util
