// Full DOS paths from the current drive (19h) and directory (47h).
#include "util/files/dos_names.h"

#include <vector>

#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

std::string FullDosPath(Library& lib, std::string_view name) {
  std::string n(name);
  while (!n.empty() && n.back() == '\0') n.pop_back();
  for (char& c : n)
    if (c == '/') c = '\\';
  platform::Registers r;
  r.set_ah(0x19);
  lib.machine().Interrupt(0x21, r);
  char drive = static_cast<char>('A' + r.al());
  if (n.size() >= 2 && n[1] == ':') {
    drive = static_cast<char>(n[0] & ~0x20);
    n.erase(0, 2);
  }
  std::string path;
  if (n.empty() || n[0] != '\\') {
    // The current directory comes back in the last 64 bytes of the work area.
    platform::FarPtr buffer{lib.work_area().segment,
                            static_cast<uint16_t>(lib.work_area().offset + kWorkAreaSize - 64)};
    platform::Registers q;
    q.set_ah(0x47);
    q.set_dl(static_cast<uint8_t>(drive - 'A' + 1));
    q.ds = buffer.segment;
    q.si = buffer.offset;
    lib.machine().Interrupt(0x21, q);
    if (q.carry()) return {};
    path = "\\" + lib.machine().memory().ReadString(buffer.Linear(), 64) + "\\";
  }
  path += n;
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('\\', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      for (char& c : part)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out{drive, ':'};
  if (parts.empty()) return out + "\\";
  for (const std::string& p : parts) out += "\\" + p;
  return out;
}

}  // namespace util
