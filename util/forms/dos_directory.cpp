// DOS calls for the file lists: 19h current drive, 0Eh select drive, 47h current directory,
// 1Ah/2Fh the disk transfer area, 4Eh/4Fh find first/next. The calls go straight to
// interrupt 21h so that the lists leave the library's last-error value alone; the program's
// transfer area is put back after each search.
#include "util/forms/dos_directory.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/dos_calls.h"
#include "platform/filesystem/cp437.h"
#include "platform/machine/machine.h"
#include "util/files/dos_names.h"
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

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

char DosDirectory::CurrentDrive() { return static_cast<char>('A' + platform::dos::CurrentDrive(library_.machine())); }

std::vector<char> DosDirectory::Drives() {
  auto& m = library_.machine();
  const uint8_t current = platform::dos::CurrentDrive(m);
  std::vector<char> drives;
  for (uint8_t d = 0; d < 26; ++d) {
    platform::dos::SelectDrive(m, d);
    if (platform::dos::CurrentDrive(m) == d) drives.push_back(static_cast<char>('A' + d));
  }
  platform::dos::SelectDrive(m, current);
  return drives;
}

std::optional<std::string> DosDirectory::CurrentDirectory(char drive) {
  auto& m = library_.machine();
  platform::FarPtr buf{library_.work_area().segment, static_cast<uint16_t>(library_.work_area().offset + kDirBufferOffset)};
  drive = platform::DosUpper(drive);
  const auto number = static_cast<uint8_t>(drive - 'A' + 1);
  if (platform::dos::CurrentDirectory(m, number, buf) != platform::DosError::None) return std::nullopt;
  std::string dir = m.memory().ReadString(buf.Linear(), 64);
  return std::string(1, drive) + ":\\" + platform::DosUpper(dir);
}

std::optional<std::string> DosDirectory::ResolveDirectory(const std::string& path) {
  std::string p = path;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  char drive;
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    drive = platform::DosUpper(p[0]);
    p = p.substr(2);
  } else {
    drive = CurrentDrive();
  }
  // The drive's current directory, asked also for an absolute path: it tells a valid drive.
  auto current = CurrentDirectory(drive);
  if (!current) return std::nullopt;
  std::string full = util::NormalDosPath(drive, current->substr(3), p);
  if (full.size() == 3) return full;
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

  const platform::FarPtr saved = platform::dos::GetDta(m);
  platform::dos::SetDta(m, dta);

  platform::DosError e = platform::dos::FindFirst(m, name, attr_mask);
  // A search ends with DOS code 2 or 18, or with a function DOS does not offer: no names.
  for (int guard = 0; e == platform::DosError::None && guard < 65536; ++guard) {
    Found f;
    f.attr = m.memory().Read8(dta.Linear() + 0x15);
    f.name = m.memory().ReadString(dta.Linear() + 0x1E, 13);
    out.push_back(f);
    e = platform::dos::FindNext(m);
  }

  platform::dos::SetDta(m, saved);
  return out;
}

std::vector<std::string> DosDirectory::Subdirectories(const std::string& dir) {
  std::vector<std::string> names;
  for (const Found& f : Find(JoinPath(dir, "*.*"), kAttrDirectory | kAttrHidden | kAttrSystem))
    if ((f.attr & kAttrDirectory) && f.name != "." && f.name != "..") names.push_back(platform::DosUpper(f.name));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> DosDirectory::Files(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> names;
  for (const Found& f : Find(JoinPath(dir, pattern), 0))
    if (!(f.attr & (kAttrDirectory | kAttrVolume | kAttrHidden | kAttrSystem))) names.push_back(platform::DosUpper(f.name));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace forms
