// The file lists' view of the disks, over DOS calls: the drives, the current directory of a
// drive, and the names that a find first/next search returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace util {
class Library;
}

namespace forms {

class DosDirectory {
 public:
  explicit DosDirectory(util::Library& library) : library_(library) {}

  // The current drive's letter.
  char CurrentDrive();
  // The letters of the drives that DOS accepts as current drive.
  std::vector<char> Drives();
  // The current directory of a drive as a full path ("C:\WORK", "C:\"); nullopt for a drive
  // that does not answer.
  std::optional<std::string> CurrentDirectory(char drive);
  // A full path to an existing directory: drive letter, colon, backslash and the
  // components, upper case, with "." and ".." resolved against the drive's current directory.
  std::optional<std::string> ResolveDirectory(const std::string& path);
  // Subdirectory names (without "." and ".."), sorted.
  std::vector<std::string> Subdirectories(const std::string& dir);
  // Names of files that match one pattern, sorted; hidden and system files are left out.
  std::vector<std::string> Files(const std::string& dir, const std::string& pattern);

 private:
  struct Found {
    std::string name;
    uint8_t attr;
  };
  std::vector<Found> Find(const std::string& pattern, uint16_t attr_mask);

  util::Library& library_;
};

// dir + "\" + name, without doubling the backslash after a root.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace forms
