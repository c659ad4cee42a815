// Drives, current directories and DOS-to-host path resolution.
#include "platform/filesystem/drive_map.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/filesystem/cp437.h"

namespace platform {

namespace {

// Trailing slashes are cut so that HostToDosPath can test the character right after the root for a
// '/'. With a root kept as "/data/", the path "/data/x" would have 'x' there and not match. A lone
// "/" stays, since an empty root means an unmapped drive.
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
  // The two dot names leave before the split, because rfind would take their last dot for the
  // start of an extension. Blanks after them are gone by now, so ".. " still acts as the parent
  // directory in Parse.
  if (dot == std::string_view::npos || c == "." || c == "..") return std::string(c);
  std::string_view base = c.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  return std::string(base) + std::string(c.substr(dot));
}

// Resolved directories kept at most; more are dropped all at once.
constexpr size_t kResolvedDirectories = 4096;

}  // namespace

// An empty name gives the directory itself, and a directory ending in '/' gets no second one: "/"
// and "a" make "/a".
std::string JoinHost(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Letters outside A to Z and empty host paths are skipped and leave the drive unmapped. Inside the
// loop `host` is the directory string and hides the HostFiles parameter. If the map has both 'C'
// and 'c', the lower-case entry wins, as it sorts later and overwrites the slot.
DriveMap::DriveMap(const std::map<char, std::string>& drives, HostFiles& host) : host_(host), cache_(host) {
  for (const auto& [letter, host] : drives) {
    char up = DosUpper(letter);
    if (up < 'A' || up > 'Z' || host.empty()) continue;
    roots_[static_cast<size_t>(up - 'A')] = NormaliseRoot(host);
  }
  // The current drive starts as C (2). When C is unmapped the lowest mapped letter replaces it;
  // with no mapped drive it stays 2, and Parse then refuses paths.
  if (!DriveExists(2)) {
    for (uint8_t d = 0; d < 26; ++d)
      if (DriveExists(d)) {
        current_drive_ = d;
        break;
      }
  }
}

uint8_t DriveMap::LogicalDriveCount() const {
  // Starting at 5 gives the floor of A to E. A mapped G has index 6 and raises the count to 7,
  // even if F is unmapped.
  uint8_t count = 5;
  for (uint8_t d = 0; d < 26; ++d)
    if (DriveExists(d) && d + 1 > count) count = static_cast<uint8_t>(d + 1);
  return count;
}

// Host names "Data" and "old" give "DATA\OLD"; a drive at its root gives an empty string. `drive`
// indexes the array unchecked, so it must be below 26.
std::string DriveMap::CurrentDirectoryText(uint8_t drive) const {
  std::string out;
  for (const std::string& c : cwd_[drive]) {
    if (!out.empty()) out += '\\';
    out += DosUpper(Utf8ToCp437(c));
  }
  return out;
}

// Works on text and the stored current directories alone, without asking the host, so success does
// not mean that the path exists. `out` is reset first and is not complete when an error is
// returned.
DosError DriveMap::Parse(std::string_view dos, DosPath& out) const {
  out = DosPath{};
  if (dos.empty()) return DosError::PathNotFound;
  out.drive = current_drive_;
  if (dos.size() >= 2 && dos[1] == ':') {
    char up = DosUpper(dos[0]);
    if (up < 'A' || up > 'Z') return DosError::PathNotFound;
    out.drive = static_cast<uint8_t>(up - 'A');
    // With the prefix gone, "D:FILE" is relative and starts from D's own current directory,
    // whatever the current drive is.
    dos.remove_prefix(2);
  }
  if (!DriveExists(out.drive)) return DosError::PathNotFound;
  bool absolute = !dos.empty() && IsSeparator(dos.front());
  std::vector<std::string> parts;
  // One component per separator at most, besides the current directory's.
  parts.reserve(static_cast<size_t>(std::count_if(dos.begin(), dos.end(), IsSeparator)) + 1 +
                (absolute ? 0 : cwd_[out.drive].size()));
  std::vector<std::string> current_host;
  if (!absolute) {
    // The current directory is kept as host names.
    current_host = cwd_[out.drive];
    // Both lists describe the same leading components: parts[k] is the DOS form of
    // current_host[k]. Resolve relies on this pairing of indexes.
    for (const std::string& c : current_host) parts.push_back(Utf8ToCp437(c));
  }
  size_t i = 0;
  while (i < dos.size()) {
    while (i < dos.size() && IsSeparator(dos[i])) ++i;
    size_t j = i;
    while (j < dos.size() && !IsSeparator(dos[j])) ++j;
    if (j > i) {
      std::string c = WithoutTrailingBlanks(dos.substr(i, j - i));
      // A component made of blanks alone names nothing and fails the whole path.
      if (c.empty()) return DosError::PathNotFound;
      if (c == "..") {
        if (!parts.empty()) parts.pop_back();
        // Must shrink along with parts, or a name pushed next would be looked up as the old host
        // name at that index. From Data\Old, "..\New" leaves current_host as Data and parts as the
        // DOS form of Data, then New. A ".." at the root changes nothing.
        if (current_host.size() > parts.size()) current_host.resize(parts.size());
      } else if (c != ".") {
        parts.push_back(std::move(c));
      }
    }
    i = j;
  }
  // Set for "C:\DIR\" but not for "C:\", where the separator is the root itself.
  out.trailing_separator = !dos.empty() && IsSeparator(dos.back()) && !parts.empty();
  out.components = std::move(parts);
  out.current_host = std::move(current_host);
  return DosError::None;
}

DosError DriveMap::Resolve(const DosPath& path, HostPath& out) {
  out = HostPath{};
  out.drive = path.drive;
  // The root has no parent to list, so it is checked by a stat. It must be a directory, as a
  // missing root is an error and not a path with `exists` false.
  if (path.components.empty()) {
    const std::string& host = roots_[path.drive];
    out.host = out.host_dir = host;
    struct stat st {};
    out.exists = host_.Stat(host, st) == 0 && S_ISDIR(st.st_mode);
    out.is_root = true;
    if (out.exists) out.st = st;
    return out.exists ? DosError::None : DosError::PathNotFound;
  }
  const size_t parents = path.components.size() - 1;
  // The second round is for a remembered parent directory that turns out to be gone.
  // ForgetDirectory has removed it by then, so the second walk goes through the directory cache
  // and comes back with `kept` false.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string dir;
    bool kept = false;
    if (DosError e = ResolveDirectory(path, parents, dir, kept); e != DosError::None) return e;
    if (ResolveLast(path, dir, out)) return DosError::None;
    // The directory was just walked and still cannot be listed, so another walk would not help.
    if (!kept) break;
    // The directory kept for this spelling is gone: walk the path again.
    ForgetDirectory(path, parents);
  }
  return DosError::PathNotFound;
}

// A missing last component still returns true, with `exists` false, so that a caller can create
// it. False means that the directory itself could not be listed, which makes Resolve try again.
bool DriveMap::ResolveLast(const DosPath& path, const std::string& host_dir, HostPath& out) {
  const size_t i = path.components.size() - 1;
  const std::string& c = path.components[i];
  const bool from_current = i < path.current_host.size();
  // A component from the current directory has its true host name; one that was typed is converted
  // from its DOS bytes.
  const std::string exact = from_current ? path.current_host[i] : Cp437ToUtf8(c);
  out.host_dir = host_dir;
  // An exact spelling wins over every other match, so a name that the listing last held as
  // spelled needs only the stat of its own full path, which proves every parent on the way.
  const DirectoryCache::Listing* hint = cache_.Peek(host_dir);
  if (hint && hint->Holds(exact)) {
    struct stat st {};
    std::string full = JoinHost(host_dir, exact);
    // When this stat fails the remembered listing is out of date, and the lookup goes on below
    // with the listing from Get.
    if (host_.Stat(full, st) == 0) {
      out.exists = true;
      out.host_name = exact;
      out.host = std::move(full);
      out.st = st;
      return true;
    }
  }
  auto listing = cache_.Get(host_dir);
  if (!listing) return false;
  // The host name is tried first because its DOS form may match a different entry. `st` stays
  // empty on this path, so a caller that needs a stat has to take its own.
  std::string found = from_current && listing->Holds(exact) ? exact : std::string();
  if (found.empty()) found = DirectoryCache::FindIn(*listing, c);
  out.exists = !found.empty();
  // A missing name keeps the spelling it was given, which is the name a create then makes on the
  // host.
  out.host_name = out.exists ? found : Cp437ToUtf8(c);
  out.host = JoinHost(host_dir, out.host_name);
  return true;
}

// Drive 2 with "Data" from the current directory and "OLD" as typed gives C, NUL, HData, NUL,
// DOLD. The mark matters because the same bytes can lead to different directories as a host name
// and as a DOS name.
std::string DriveMap::DirectoryKey(const DosPath& path, size_t count) {
  std::string key(1, static_cast<char>('A' + path.drive));
  for (size_t i = 0; i < count; ++i) {
    // Components from the current directory are host names, the others DOS bytes as spelled;
    // neither holds a NUL, so a NUL and the kind mark begin each one.
    key += '\0';
    key += i < path.current_host.size() ? 'H' : 'D';
    key += i < path.current_host.size() ? path.current_host[i] : path.components[i];
  }
  return key;
}

DosError DriveMap::ResolveDirectory(const DosPath& path, size_t count, std::string& host_dir, bool& kept) {
  host_dir = roots_[path.drive];
  kept = false;
  if (count == 0) return DosError::None;
  const std::string key = DirectoryKey(path, count);
  if (auto it = resolved_.find(key); it != resolved_.end()) {
    host_dir = it->second;
    // Tells the caller that this path comes from memory and was not checked now. Resolve proves it
    // through ResolveLast.
    kept = true;
    return DosError::None;
  }
  for (size_t i = 0; i < count; ++i) {
    // An empty result, from a typed component or a host name no longer found, falls through to the
    // lookup by DOS name.
    std::string found = i < path.current_host.size() ? cache_.FindHost(host_dir, path.current_host[i]) : "";
    if (found.empty()) found = cache_.Find(host_dir, path.components[i]);
    if (found.empty()) return DosError::PathNotFound;
    host_dir = JoinHost(host_dir, found);
  }
  if (resolved_.size() >= kResolvedDirectories) resolved_.clear();
  // Stored after the whole walk succeeded, so a failed path is not remembered and a directory made
  // later is found.
  resolved_[key] = host_dir;
  return DosError::None;
}

void DriveMap::ForgetDirectory(const DosPath& path, size_t count) { resolved_.erase(DirectoryKey(path, count)); }

// Both go together: resolved_ holds paths built from names in the listings, and keeping it would
// bring old names back.
void DriveMap::ForgetAll() {
  cache_.ForgetAll();
  resolved_.clear();
}

DosError DriveMap::Resolve(std::string_view dos, HostPath& out) {
  DosPath p;
  if (DosError e = Parse(dos, p); e != DosError::None) return e;
  return Resolve(p, out);
}

std::vector<std::string> DriveMap::HostComponents(const HostPath& path) const {
  std::vector<std::string> parts;
  const std::string& root = roots_[path.drive];
  // A path no longer than the root is the root itself and has no components. The cut below goes by
  // length alone, so path.host must begin with the drive's root, as Resolve builds it.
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

// A missing last component still gives a path, since Resolve reports success for it; a missing
// parent gives nothing.
std::optional<std::string> DriveMap::DosToHostPath(std::string_view dos) {
  HostPath p;
  if (Resolve(dos, p) != DosError::None) return std::nullopt;
  return p.host;
}

// The longest matching root wins. With C on /srv and D on /srv/games, "/srv/games/a.txt" becomes
// "D:\A.TXT". For equal roots the lower letter stays, as the comparison is strict.
std::optional<std::string> DriveMap::HostToDosPath(std::string_view host) const {
  int best = -1;
  size_t best_len = 0;
  for (uint8_t d = 0; d < 26; ++d) {
    const std::string& root = roots_[d];
    if (root.empty() || host.substr(0, root.size()) != root) continue;
    // The root must end at a component: "/srv/gamesx" does not belong to /srv/games. The root "/"
    // already ends in its separator, so the next character is not tested.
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
