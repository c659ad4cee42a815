// Directory and drive routines over DOS 39h-3Bh, 0Eh, 19h and 56h.
#include "util/files/directories.h"

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Directory and drive routines that report 0 or -1, with the reason in LibError where a name is
// involved. The directory calls share one path through ByName, which puts the name where DOS can
// read it and then makes the call. The drive routines leave LibError alone and build on two small
// helpers that count drives from 0.
constexpr int16_t kPathNotFound = LibDosError(platform::DosError::PathNotFound);

int16_t ByName(Library& lib, int16_t (*call)(Library&, platform::FarPtr), std::string_view path) {
  lib.LibError = 0;
  if (path.empty()) {
    lib.LibError = kPathNotFound;
    return -1;
  }
  // The guard is taken before the name is converted and lasts until the return, so it covers the
  // DOS call too.
  CriticalGuard guard(lib);
  std::optional<platform::FarPtr> name = NameForDos(lib, path);
  if (!name) {
    lib.LibError = kPathNotFound;
    return -1;
  }
  return call(lib, *name) == 0 ? 0 : -1;
}

uint8_t CurrentDriveIndex(Library& lib) { return platform::dos::CurrentDrive(lib.machine()); }

uint8_t SelectDrive(Library& lib, uint8_t index) { return platform::dos::SelectDrive(lib.machine(), index); }

}  // namespace

int16_t ChangeDir(Library& lib, std::string_view path) { return ByName(lib, dos::ChangeDirectory, path); }
int16_t RemoveDir(Library& lib, std::string_view path) { return ByName(lib, dos::RemoveDirectory, path); }
int16_t MakeDir(Library& lib, std::string_view path) { return ByName(lib, dos::MakeDirectory, path); }

std::string& CurrentDrive(Library& lib) {
  std::string text{static_cast<char>('A' + CurrentDriveIndex(lib)), ':'};
  SetResultString(lib, text);
  return lib.ResultString;
}

int16_t CurrentDriveNumber(Library& lib) { return static_cast<int16_t>(CurrentDriveIndex(lib) + 1); }

// DOS answers a drive selection with the number of drives. Selecting the drive that is already
// current gets that number without changing anything.
int16_t DriveCount(Library& lib) { return SelectDrive(lib, CurrentDriveIndex(lib)); }

std::string& LastDrive(Library& lib) {
  // 64 is the code just before 'A', so a count of 5 gives "E:".
  std::string text{static_cast<char>(64 + DriveCount(lib)), ':'};
  SetResultString(lib, text);
  return lib.ResultString;
}

int16_t ChangeDrive(Library& lib, int16_t drive) {
  int16_t index = static_cast<int16_t>(drive - 1);
  if (index < 0) return index;
  SelectDrive(lib, static_cast<uint8_t>(index));
  // The selection itself reports no failure, so the current drive is read back and compared.
  return CurrentDriveIndex(lib) == index ? 0 : -1;
}

int16_t RenameFile(Library& lib, std::string_view oldName, std::string_view newName) {
  lib.LibError = 0;
  while (!oldName.empty() && oldName.back() == '\0') oldName.remove_suffix(1);
  while (!newName.empty() && newName.back() == '\0') newName.remove_suffix(1);
  // The 2 stands for the NUL behind each name.
  if (oldName.empty() || newName.empty() || oldName.size() + newName.size() + 2 > kWorkAreaSize) {
    lib.LibError = -1;
    return -1;
  }
  CriticalGuard guard(lib);
  // Both names go to DOS at once: the old one at the work area's start, the new one after it.
  platform::FarPtr old_at = lib.work_area();
  // A five-character old name takes offsets 0 to 4 and its NUL 5, so the new name begins at 6.
  platform::FarPtr new_at{old_at.segment, static_cast<uint16_t>(old_at.offset + oldName.size() + 1)};
  lib.machine().memory().WriteString(old_at.Linear(), oldName);
  lib.machine().memory().WriteString(new_at.Linear(), newName);
  return dos::Rename(lib, old_at, new_at) == 0 ? 0 : -1;
}

}  // namespace util
