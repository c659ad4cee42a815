// Drives, current directories and DOS-to-host path resolution.
#include "platform/filesystem/drive_map.h"

#include <sys/stat.h>

#include "platform/filesystem/cp437.h"

namespace platform {

namespace {

std::string NormaliseRoot(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// DOS pads the base and the extension of a name with blanks, so blanks at the end of either are
// not part of the name: "MAIN.TPS  " and "MAIN  .TPS" are both MAIN.TPS. Leading and inner
// blanks stay.
std::string WithoutTrailingBlanks(std::string_view c) {
  while (!c.empty() && c.back() == ' ') c.remove_suffix(1);
  size_t dot = c.rfind('.');
  if (dot == std::string_view::npos || c == "." || c == "..") return std::string(c);
  std::string_view base = c.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  return std::string(base) + std::string(c.substr(dot));
}

bool IsDirectory(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string JoinHost(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

DriveMap::DriveMap(const std::map<char, std::string>& drives) {
  for (const auto& [letter, host] : drives) {
    char up = DosUpper(letter);
    if (up < 'A' || up > 'Z' || host.empty()) continue;
    roots_[static_cast<size_t>(up - 'A')] = NormaliseRoot(host);
  }
  if (!DriveExists(2)) {
    for (uint8_t d = 0; d < 26; ++d)
      if (DriveExists(d)) {
        current_drive_ = d;
        break;
      }
  }
}

uint8_t DriveMap::LogicalDriveCount() const {
  uint8_t count = 5;
  for (uint8_t d = 0; d < 26; ++d)
    if (DriveExists(d) && d + 1 > count) count = static_cast<uint8_t>(d + 1);
  return count;
}

std::string DriveMap::CurrentDirectoryText(uint8_t drive) const {
  std::string out;
  for (const std::string& c : cwd_[drive]) {
    if (!out.empty()) out += '\\';
    out += DosUpper(Utf8ToCp437(c));
  }
  return out;
}

DosError DriveMap::Parse(std::string_view dos, DosPath& out) const {
  out = DosPath{};
  if (dos.empty()) return DosError::PathNotFound;
  out.drive = current_drive_;
  if (dos.size() >= 2 && dos[1] == ':') {
    char up = DosUpper(dos[0]);
    if (up < 'A' || up > 'Z') return DosError::PathNotFound;
    out.drive = static_cast<uint8_t>(up - 'A');
    dos.remove_prefix(2);
  }
  if (!DriveExists(out.drive)) return DosError::PathNotFound;
  bool absolute = !dos.empty() && IsSeparator(dos.front());
  std::vector<std::string> parts;
  std::vector<std::string> current_host;
  if (!absolute) {
    // The current directory is kept as host names.
    current_host = cwd_[out.drive];
    for (const std::string& c : current_host) parts.push_back(Utf8ToCp437(c));
  }
  size_t i = 0;
  while (i < dos.size()) {
    while (i < dos.size() && IsSeparator(dos[i])) ++i;
    size_t j = i;
    while (j < dos.size() && !IsSeparator(dos[j])) ++j;
    if (j > i) {
      std::string c = WithoutTrailingBlanks(dos.substr(i, j - i));
      if (c.empty()) return DosError::PathNotFound;
      if (c == "..") {
        if (!parts.empty()) parts.pop_back();
        if (current_host.size() > parts.size()) current_host.resize(parts.size());
      } else if (c != ".") {
        parts.push_back(std::move(c));
      }
    }
    i = j;
  }
  out.trailing_separator = !dos.empty() && IsSeparator(dos.back()) && !parts.empty();
  out.components = std::move(parts);
  out.current_host = std::move(current_host);
  return DosError::None;
}

DosError DriveMap::Resolve(const DosPath& path, HostPath& out) {
  out = HostPath{};
  out.drive = path.drive;
  std::string host = roots_[path.drive];
  if (path.components.empty()) {
    out.host = out.host_dir = host;
    out.exists = IsDirectory(host);
    out.is_root = true;
    return out.exists ? DosError::None : DosError::PathNotFound;
  }
  for (size_t i = 0; i < path.components.size(); ++i) {
    const std::string& c = path.components[i];
    bool last = i + 1 == path.components.size();
    std::string found = i < path.current_host.size() ? cache_.FindHost(host, path.current_host[i]) : "";
    if (found.empty()) found = cache_.Find(host, c);
    if (!last) {
      if (found.empty()) return DosError::PathNotFound;
      host = JoinHost(host, found);
      continue;
    }
    out.host_dir = host;
    out.exists = !found.empty();
    out.host_name = out.exists ? found : Cp437ToUtf8(c);
    out.host = JoinHost(host, out.host_name);
  }
  return DosError::None;
}

DosError DriveMap::Resolve(std::string_view dos, HostPath& out) {
  DosPath p;
  if (DosError e = Parse(dos, p); e != DosError::None) return e;
  return Resolve(p, out);
}

std::vector<std::string> DriveMap::HostComponents(const HostPath& path) const {
  std::vector<std::string> parts;
  const std::string& root = roots_[path.drive];
  if (path.host.size() <= root.size()) return parts;
  std::string_view rest = std::string_view(path.host).substr(root.size());
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == '/') ++i;
    size_t j = rest.find('/', i);
    if (j == std::string_view::npos) j = rest.size();
    if (j > i) parts.emplace_back(rest.substr(i, j - i));
    i = j;
  }
  return parts;
}

std::optional<std::string> DriveMap::DosToHostPath(std::string_view dos) {
  HostPath p;
  if (Resolve(dos, p) != DosError::None) return std::nullopt;
  return p.host;
}

std::optional<std::string> DriveMap::HostToDosPath(std::string_view host) const {
  int best = -1;
  size_t best_len = 0;
  for (uint8_t d = 0; d < 26; ++d) {
    const std::string& root = roots_[d];
    if (root.empty() || host.substr(0, root.size()) != root) continue;
    bool boundary = root == "/" || host.size() == root.size() || host[root.size()] == '/';
    if (boundary && (best < 0 || root.size() > best_len)) {
      best = d;
      best_len = root.size();
    }
  }
  if (best < 0) return std::nullopt;
  std::string out;
  out += static_cast<char>('A' + best);
  out += ":\\";
  std::string_view rest = host.substr(best_len);
  bool first = true;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == '/') ++i;
    size_t j = rest.find('/', i);
    if (j == std::string_view::npos) j = rest.size();
    if (j > i) {
      if (!first) out += '\\';
      out += DosUpper(Utf8ToCp437(rest.substr(i, j - i)));
      first = false;
    }
    i = j;
  }
  return out;
}

}  // namespace platform
