// The command tail handed from parent to child through the environment, and the tail built
// from a Linux command line.
#include "platform/exec/tail_handoff.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/filesystem/drive_map.h"

namespace platform {

std::string TailEntryValue(std::string_view target_host_path, std::string_view tail) {
  std::string value(target_host_path);
  value += '\n';
  value += tail;
  return value;
}

namespace {

// The parent names the program through the drive map, this program knows itself by its resolved
// path: the two are the same file when they resolve alike.
bool SameProgram(std::string_view named, std::string_view own) {
  if (named == own) return true;
  char a[PATH_MAX], b[PATH_MAX];
  return ::realpath(std::string(named).c_str(), a) && ::realpath(std::string(own).c_str(), b) &&
         std::string_view(a) == std::string_view(b);
}

}  // namespace

std::optional<std::string> TakeHandedTail(std::string_view own_host_path) {
  const char* raw = std::getenv(kTailEntryName);
  if (!raw) return std::nullopt;
  std::string value(raw);
  ::unsetenv(kTailEntryName);
  size_t cut = value.find('\n');
  if (cut == std::string::npos || !SameProgram(std::string_view(value).substr(0, cut), own_host_path))
    return std::nullopt;
  return value.substr(cut + 1);
}

std::string TailFromArguments(const DriveMap& drives, int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    struct stat st {};
    char resolved[PATH_MAX];
    if (::stat(word.c_str(), &st) == 0 && ::realpath(word.c_str(), resolved)) {
      if (auto dos = drives.HostToDosPath(resolved)) word = *dos;
    }
    if (!tail.empty()) tail += ' ';
    tail += word;
  }
  return tail;
}

}  // namespace platform
