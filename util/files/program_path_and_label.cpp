// ProgramPath and VolumeLabel: what DOS knows of the program and of a drive.
#include <string>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/environment_block.h"
#include "util/files/path_part.h"
#include "util/lib/dos_version.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr uint8_t kExtendedFcb = 0xFF;
constexpr uint8_t kLabelAttribute = 0x08;

std::string& Result(Library& lib, std::string_view text) {
  SetResultString(lib, text);
  return lib.ResultString;
}

}  // namespace

std::string& ProgramPath(Library& lib) {
  lib.LibError = 0;
  if (DosVersion(lib) < 300) {
    lib.LibError = -2;
    return Result(lib, "");
  }
  const platform::MemoryImage& m = lib.machine().memory();
  const uint32_t base = EnvironmentBlock(lib);
  // The variables end with two NUL bytes; a count and the program's path follow.
  for (uint32_t i = 0; i + 1 < kEnvironmentScanBytes; ++i) {
    if (m.Read8(base + i) != 0 || m.Read8(base + i + 1) != 0) continue;
    if (m.Read16(base + i + 2) == 0) {
      lib.LibError = -1;
      return Result(lib, "");
    }
    return Result(lib, m.ReadString(base + i + 4, kWorkAreaSize));
  }
  lib.LibError = -2;
  return Result(lib, "");
}

std::string& VolumeLabel(Library& lib, int16_t drive) {
  lib.LibError = 0;
  CriticalGuard guard(lib);
  // An extended file control block that asks for the label, used as the transfer area too.
  platform::MemoryImage& m = lib.machine().memory();
  platform::FarPtr fcb = lib.work_area();
  const uint32_t at = fcb.Linear();
  m.Fill(at, 64, 0);
  m.Write8(at, kExtendedFcb);
  m.Write8(at + 6, kLabelAttribute);
  m.Write8(at + 7, static_cast<uint8_t>(drive));
  m.Fill(at + 8, 11, '?');
  platform::FarPtr previous = dos::GetDta(lib);
  dos::SetDta(lib, fcb);
  const bool found = platform::dos::FcbFindFirst(lib.machine(), fcb);
  dos::SetDta(lib, previous);
  if (RecordDosError(lib, platform::DosError::None) != 0 || !found) return Result(lib, "");
  std::string label = m.ReadString(at + 8, 11);
  label.resize(std::min<size_t>(label.size(), 11));
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return Result(lib, label);
}

}  // namespace util
