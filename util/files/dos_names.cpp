// Full DOS paths from the current drive (19h) and directory (47h).
#include "util/files/dos_names.h"

#include <vector>

#include "platform/filesystem/cp437.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace util {

// Names are made whole in two stages. FullDosPath settles the drive and, for a relative name, asks
// DOS for that drive's directory; NormalDosPath then works on text alone, keeping the components
// as a stack that ".." pops. Drive C, directory "A\B" and path "..\x.txt" give "C:\A\X.TXT".
// Whether the file exists is not checked.
std::string NormalDosPath(char drive, std::string_view current_directory, std::string_view path) {
  std::string whole;
  if (path.empty() || (path[0] != '\\' && path[0] != '/')) whole = "\\" + std::string(current_directory) + "\\";
  whole += path;
  std::vector<std::string> parts;
  size_t i = 0;
  // The bound includes size() so that the last component passes through the same code; i then
  // becomes size() + 1 and ends the loop.
  while (i <= whole.size()) {
    size_t j = whole.find_first_of("\\/", i);
    if (j == std::string::npos) j = whole.size();
    std::string part = whole.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(platform::DosUpper(part));
    }
    i = j + 1;
  }
  std::string out{platform::DosUpper(drive), ':'};
  if (parts.empty()) return out + "\\";
  for (const std::string& p : parts) out += "\\" + p;
  return out;
}

std::string FullDosPath(Library& lib, std::string_view name) {
  while (!name.empty() && name.back() == '\0') name.remove_suffix(1);
  char drive = static_cast<char>('A' + platform::dos::CurrentDrive(lib.machine()));
  if (name.size() >= 2 && name[1] == ':') {
    drive = platform::DosUpper(name[0]);
    name.remove_prefix(2);
  }
  std::string directory;
  // "C:X" is relative too: it is placed in the current directory of C, whichever drive is current.
  if (name.empty() || (name[0] != '\\' && name[0] != '/')) {
    // The current directory comes back in the last 64 bytes of the work area.
    platform::FarPtr buffer{lib.work_area().segment,
                            static_cast<uint16_t>(lib.work_area().offset + kWorkAreaSize - 64)};
    // DOS numbers drives from 1 here, so 'C' gives 3.
    const auto number = static_cast<uint8_t>(drive - 'A' + 1);
    if (platform::dos::CurrentDirectory(lib.machine(), number, buffer) != platform::DosError::None) return {};
    directory = lib.machine().memory().ReadString(buffer.Linear(), 64);
  }
  return NormalDosPath(drive, directory, name);
}

}  // namespace util
