// DOS path to host path, component by component and case-insensitively.
#include "platform/exec/host_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The entry of a host directory that a DOS name means: the exact spelling, else the first
// case-insensitive match in name order, else the name as written.
std::string FindEntry(const std::string& dir, const std::string& name) {
  struct stat st {};
  if (::stat(Join(dir, name).c_str(), &st) == 0) return name;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return name;
  std::vector<std::string> matches;
  std::string wanted = Upper(name);
  while (dirent* e = ::readdir(d)) {
    if (Upper(e->d_name) == wanted) matches.emplace_back(e->d_name);
  }
  ::closedir(d);
  if (matches.empty()) return name;
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool IsDrivePath(std::string_view word) {
  return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         word[2] == '\\';
}

std::optional<std::string> HostPathOf(const std::map<char, std::string>& drives,
                                      const DosLocation& current, std::string_view dos_path) {
  char drive = current.drive;
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest.remove_prefix(2);
  }
  auto root = drives.find(drive);
  if (root == drives.end()) return std::nullopt;

  std::vector<std::string> parts;
  if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
    if (drive == current.drive) parts = Components(current.directory);
  }
  for (auto& p : Components(rest)) {
    if (p == ".") continue;
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(p);
  }
  std::string host = root->second.empty() ? "/" : root->second;
  for (auto& p : parts) host = Join(host, FindEntry(host, p));
  return host;
}

std::optional<std::string> DosPathOf(const std::map<char, std::string>& drives, std::string_view host_path) {
  std::optional<std::string> best;
  size_t best_length = 0;
  for (auto& [letter, root] : drives) {
    std::string base = root;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    bool inside = host_path == base || base == "/" ||
                  (host_path.size() > base.size() && host_path.substr(0, base.size()) == base &&
                   host_path[base.size()] == '/');
    if (!inside || (best && base.size() <= best_length)) continue;
    std::string rest(host_path.substr(base == "/" ? 0 : base.size()));
    std::string dos = std::string(1, letter) + ":";
    for (auto& p : Components(rest)) dos += "\\" + Upper(p);
    if (dos.size() == 2) dos += "\\";
    best = dos;
    best_length = base.size();
  }
  return best;
}

}  // namespace platform
