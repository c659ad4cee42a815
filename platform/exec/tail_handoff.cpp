// The command tail handed from parent to child through the environment, and the tail built
// from a Linux command line.
#include "platform/exec/tail_handoff.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>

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

namespace {

// A word the user meant as a DOS switch or a DOS path: "/A:X" or "/NP:X" (a slash, letters and
// a colon), or one that begins with a drive ("C:").
bool IsDosWord(std::string_view word) {
  if (word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':') return true;
  if (word.empty() || word[0] != '/') return false;
  std::size_t i = 1;
  while (i < word.size() && std::isalpha(static_cast<unsigned char>(word[i]))) ++i;
  return i > 1 && i < word.size() && word[i] == ':';
}

// The host path of a file that need not exist yet: the real path of the deepest directory
// that exists, with the rest of the path after it. nullopt when not even the root resolves.
std::optional<std::string> HostPathOf(const std::string& word) {
  char resolved[PATH_MAX];
  if (::realpath(word.c_str(), resolved)) return std::string(resolved);
  std::filesystem::path path(word);
  if (path.is_relative()) {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return std::nullopt;
    path = std::filesystem::path(cwd) / path;
  }
  path = path.lexically_normal();
  std::filesystem::path rest;
  for (std::filesystem::path dir = path; !dir.empty(); dir = dir.parent_path()) {
    if (::realpath(dir.c_str(), resolved)) {
      std::filesystem::path whole = std::filesystem::path(resolved) / rest;
      return whole.lexically_normal().string();
    }
    rest = rest.empty() ? dir.filename() : dir.filename() / rest;
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

}  // namespace

std::string TailFromArguments(const DriveMap& drives, int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    struct stat st {};
    const bool exists = ::stat(word.c_str(), &st) == 0;
    const bool names_a_path = word.find('/') != std::string::npos && !IsDosWord(word);
    if (exists || names_a_path) {
      if (const auto host = HostPathOf(word)) {
        if (auto dos = drives.HostToDosPath(*host)) word = *dos;
      }
    }
    if (!tail.empty()) tail += ' ';
    tail += word;
  }
  return tail;
}

}  // namespace platform
