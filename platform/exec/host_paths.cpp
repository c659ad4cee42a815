// Current directories between the drive map and the host.
#include "platform/exec/host_paths.h"

#include <cctype>

#include "platform/filesystem/drive_map.h"

namespace platform {

// Splits command tails into words, tells DOS paths with a drive by their form, and carries the
// current directory between the drive map and the host in both directions. Runs of blanks yield no
// empty words.
std::vector<std::string> TailWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}


// "C:\X" passes but "C:X", which is relative to the drive's current directory, does not.
bool IsDrivePath(std::string_view word) {
  return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         word[2] == '\\';
}

std::string CurrentHostDirectory(const DriveMap& drives) {
  uint8_t drive = drives.current_drive();
  std::string host = drives.Root(drive);
  for (const std::string& part : drives.CurrentDirectory(drive)) host = JoinHost(host, part);
  return host;
}

bool EnterHostDirectory(DriveMap& drives, const std::string& host_directory) {
  auto dos = drives.HostToDosPath(host_directory);
  if (!dos) return false;
  HostPath resolved;
  // The drive map is changed only after the directory has been resolved and found, so a false
  // result leaves it as it was.
  if (drives.Resolve(*dos, resolved) != DosError::None || !resolved.exists) return false;
  drives.set_current_drive(resolved.drive);
  drives.SetCurrentDirectory(resolved.drive, drives.HostComponents(resolved));
  return true;
}

}  // namespace platform
