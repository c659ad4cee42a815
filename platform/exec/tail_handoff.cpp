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

std::optional<std::string> TakeHandedTail(std::string_view own_host_path) {
  const char* raw = std::getenv(kTailEntryName);
  if (!raw) return std::nullopt;
  std::string value(raw);
  ::unsetenv(kTailEntryName);
  size_t cut = value.find('\n');
  if (cut == std::string::npos || std::string_view(value).substr(0, cut) != own_host_path) return std::nullopt;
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
