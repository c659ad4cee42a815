// DOS calls for the file lists: 19h current drive, 0Eh select drive, 47h current directory,
// 1Ah/2Fh the disk transfer area, 4Eh/4Fh find first/next. The calls go straight to
// interrupt 21h so that the lists leave the library's last-error value alone; the program's
// transfer area is put back after each search.
#include "util/forms/dos_directory.h"

#include <algorithm>
#include <cctype>

#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace forms {

namespace {

constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
// Offsets in the work area: names for DOS at the start, then the transfer area.
constexpr uint16_t kNameOffset = 0x1000;
constexpr uint16_t kDtaOffset = 0x1200;
constexpr uint16_t kDirBufferOffset = 0x1300;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

char DosDirectory::CurrentDrive() {
  platform::Registers r;
  r.set_ah(0x19);
  library_.machine().Interrupt(0x21, r);
  return static_cast<char>('A' + r.al());
}

std::vector<char> DosDirectory::Drives() {
  auto& m = library_.machine();
  platform::Registers r;
  r.set_ah(0x19);
  m.Interrupt(0x21, r);
  const uint8_t current = r.al();
  std::vector<char> drives;
  for (uint8_t d = 0; d < 26; ++d) {
    platform::Registers s;
    s.set_ah(0x0E);
    s.set_dl(d);
    m.Interrupt(0x21, s);
    platform::Registers q;
    q.set_ah(0x19);
    m.Interrupt(0x21, q);
    if (q.al() == d) drives.push_back(static_cast<char>('A' + d));
  }
  platform::Registers back;
  back.set_ah(0x0E);
  back.set_dl(current);
  m.Interrupt(0x21, back);
  return drives;
}

std::optional<std::string> DosDirectory::CurrentDirectory(char drive) {
  auto& m = library_.machine();
  platform::FarPtr buf{library_.work_area().segment, static_cast<uint16_t>(library_.work_area().offset + kDirBufferOffset)};
  platform::Registers r;
  r.set_ah(0x47);
  r.set_dl(static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(drive)) - 'A' + 1));
  r.ds = buf.segment;
  r.si = buf.offset;
  m.Interrupt(0x21, r);
  if (r.carry()) return std::nullopt;
  std::string dir = m.memory().ReadString(buf.Linear(), 64);
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive)))) + ":\\" + Upper(dir);
}

std::optional<std::string> DosDirectory::ResolveDirectory(const std::string& path) {
  std::string p = path;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  char drive;
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
    p = p.substr(2);
  } else {
    drive = CurrentDrive();
  }
  std::vector<std::string> parts;
  if (p.empty() || (p[0] != '\\' && p[0] != '/')) {
    auto cur = CurrentDirectory(drive);
    if (!cur) return std::nullopt;
    std::string rest = cur->substr(3);
    size_t start = 0;
    while (start < rest.size()) {
      size_t bs = rest.find('\\', start);
      if (bs == std::string::npos) bs = rest.size();
      if (bs > start) parts.push_back(rest.substr(start, bs - start));
      start = bs + 1;
    }
  } else if (!CurrentDirectory(drive)) {
    return std::nullopt;
  }
  size_t start = 0;
  while (start <= p.size()) {
    size_t bs = p.find_first_of("\\/", start);
    if (bs == std::string::npos) bs = p.size();
    std::string part = p.substr(start, bs - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(Upper(part));
    }
    start = bs + 1;
  }
  std::string full = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) full += (i ? "\\" : "") + parts[i];
  if (parts.empty()) return full;
  // The last component must be a directory; its parent's search says so.
  for (const Found& f : Find(full, 0x16))
    if (f.attr & kAttrDirectory) return full;
  return std::nullopt;
}

std::vector<DosDirectory::Found> DosDirectory::Find(const std::string& pattern, uint16_t attr_mask) {
  auto& m = library_.machine();
  const platform::FarPtr wa = library_.work_area();
  platform::FarPtr name{wa.segment, static_cast<uint16_t>(wa.offset + kNameOffset)};
  platform::FarPtr dta{wa.segment, static_cast<uint16_t>(wa.offset + kDtaOffset)};
  std::vector<Found> out;
  if (pattern.size() >= kDtaOffset - kNameOffset) return out;
  m.memory().WriteString(name.Linear(), pattern);

  platform::Registers get;
  get.set_ah(0x2F);
  m.Interrupt(0x21, get);
  const platform::FarPtr saved{get.es, get.bx};
  platform::Registers set;
  set.set_ah(0x1A);
  set.ds = dta.segment;
  set.dx = dta.offset;
  m.Interrupt(0x21, set);

  platform::Registers r;
  r.set_ah(0x4E);
  r.cx = attr_mask;
  r.ds = name.segment;
  r.dx = name.offset;
  m.Interrupt(0x21, r);
  // A search ends with DOS code 2 or 18, or with a function DOS does not offer: no names.
  for (int guard = 0; !r.carry() && guard < 65536; ++guard) {
    Found f;
    f.attr = m.memory().Read8(dta.Linear() + 0x15);
    f.name = m.memory().ReadString(dta.Linear() + 0x1E, 13);
    out.push_back(f);
    r = platform::Registers{};
    r.set_ah(0x4F);
    m.Interrupt(0x21, r);
  }

  platform::Registers restore;
  restore.set_ah(0x1A);
  restore.ds = saved.segment;
  restore.dx = saved.offset;
  m.Interrupt(0x21, restore);
  return out;
}

std::vector<std::string> DosDirectory::Subdirectories(const std::string& dir) {
  std::vector<std::string> names;
  for (const Found& f : Find(JoinPath(dir, "*.*"), kAttrDirectory | kAttrHidden | kAttrSystem))
    if ((f.attr & kAttrDirectory) && f.name != "." && f.name != "..") names.push_back(Upper(f.name));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> DosDirectory::Files(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> names;
  for (const Found& f : Find(JoinPath(dir, pattern), 0))
    if (!(f.attr & (kAttrDirectory | kAttrVolume | kAttrHidden | kAttrSystem))) names.push_back(Upper(f.name));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace forms
