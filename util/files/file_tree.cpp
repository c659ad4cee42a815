// DeleteTreeFiles walks depth first with find first/next; RemoveTree then climbs the emptied
// tree with change directory and removes each directory from the bottom up.
#include "util/files/file_tree.h"

#include <string>

#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/files/dos_names.h"
#include "util/files/find_area.h"
#include "util/lib/library.h"

namespace util {

namespace {

// Empties a directory tree through one shared transfer area, then removes its directories by
// moving the current directory through them. The emptying walk recurses on path strings and saves
// the search state around each descent, while the removal keeps only a depth count and searches
// afresh after each step. Both public routines return 0 or -1, with the cause of a failure in
// LibError.
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kProtected = 0x07;  // read-only, hidden, system
constexpr size_t kLongestTreeName = 64;

bool IsDriveRoot(Library& lib, std::string_view directory) {
  std::string full = FullDosPath(lib, directory);
  return full.size() == 3 && full[1] == ':' && full[2] == '\\';
}

// Returns false at the first failure (LibError holds it).
bool Walk(Library& lib, FindArea& area, const std::string& dir) {
  // File names placed later overwrite this pattern; FindNext goes on from the transfer area and
  // does not need it.
  std::optional<platform::FarPtr> name_pattern = area.Name(dir + "*.*");
  if (!name_pattern) {
    lib.LibError = -2;
    return false;
  }
  // 0x37 adds read-only (1), hidden (2), system (4), directory (0x10) and archive (0x20) entries
  // to the plain ones.
  int16_t e = dos::FindFirst(lib, *name_pattern, 0x37);
  while (e == 0) {
    std::string name = area.name();
    uint8_t attributes = area.attributes();
    if (attributes & kDirectory) {
      if (name.empty() || name[0] != '.') {
        FindArea::Saved state = area.Save();
        if (!Walk(lib, area, dir + name + "\\")) return false;
        area.Restore(state);
      }
    } else {
      std::optional<platform::FarPtr> file = area.Name(dir + name);
      if (!file) {
        lib.LibError = -2;
        return false;
      }
      // DOS refuses to delete a read-only file, so its attributes are cleared first.
      if ((attributes & kProtected) && dos::SetAttributes(lib, *file, 0) != 0) return false;
      if (dos::Delete(lib, *file) != 0) return false;
    }
    e = dos::FindNext(lib);
  }
  if (!dos::NothingFound(lib)) return false;
  lib.LibError = 0;
  return true;
}

bool Call(Library& lib, int16_t (*call)(Library&, platform::FarPtr), std::string_view name) {
  std::optional<platform::FarPtr> at = NameForDos(lib, name);
  if (!at) {
    lib.LibError = -1;
    return false;
  }
  return call(lib, *at) == 0;
}

bool CurrentDirectory(Library& lib, uint8_t drive, std::string& path) {
  // These are the 64 bytes FindArea also uses, so reading the path destroys a search's state.
  // RemoveTree does it only before its first search or after one has ended.
  platform::FarPtr buffer{lib.work_area().segment, static_cast<uint16_t>(lib.work_area().offset + kWorkAreaSize - 64)};
  if (dos::CurrentDirectory(lib, drive, buffer) != 0) return false;
  path = lib.machine().memory().ReadString(buffer.Linear(), 64);
  return true;
}

uint8_t CurrentDriveIndex(Library& lib) { return platform::dos::CurrentDrive(lib.machine()); }

void SelectDrive(Library& lib, uint8_t index) { platform::dos::SelectDrive(lib.machine(), index); }

}  // namespace

int16_t DeleteTreeFiles(Library& lib, std::string_view directory) {
  lib.LibError = 0;
  while (!directory.empty() && directory.back() == '\0') directory.remove_suffix(1);
  if (directory.empty()) {
    lib.LibError = -1;
    return -1;
  }
  CriticalGuard guard(lib);
  if (IsDriveRoot(lib, directory)) {
    lib.LibError = LibDosError(platform::DosError::AccessDenied);
    return -1;
  }
  std::string dir(directory);
  if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
  FindArea area(lib);
  return Walk(lib, area, dir) ? 0 : -1;
}

int16_t RemoveTree(Library& lib, std::string_view directory) {
  if (DeleteTreeFiles(lib, directory) != 0) return -1;
  while (!directory.empty() && directory.back() == '\0') directory.remove_suffix(1);
  CriticalGuard guard(lib);
  const uint8_t home_drive = CurrentDriveIndex(lib);
  std::string home_dir;
  if (!CurrentDirectory(lib, 0, home_dir)) return -1;
  // home_dir has no drive letter, so the drive must be selected first. LibError is kept across the
  // calls, so the failure that led here still reaches the caller.
  auto restore = [&] {
    int16_t e = lib.LibError;
    SelectDrive(lib, home_drive);
    Call(lib, dos::ChangeDirectory, "\\" + home_dir);
    lib.LibError = e;
  };
  if (directory.size() > kLongestTreeName) {
    lib.LibError = -1;
    return -1;
  }
  std::string name(directory);
  if (name.size() > 3 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  // Changing directory on another drive does not make that drive current. Clearing bit 0x20 folds
  // case: c (0x63) becomes C (0x43), and less A (0x41) gives index 2.
  if (name.size() >= 3 && name[1] == ':') SelectDrive(lib, static_cast<uint8_t>((name[0] & ~0x20) - 'A'));
  if (!Call(lib, dos::ChangeDirectory, name)) {
    restore();
    return -1;
  }
  FindArea area(lib);
  // Levels below the named directory. For A holding B: 0 in A, 1 in B, 0 once B is removed, and -1
  // once A itself is gone, which ends the loop.
  int depth = 0;
  while (depth >= 0) {
    bool descended = false;
    std::optional<platform::FarPtr> name_pattern = area.Name("*.*");
    int16_t e = dos::FindFirst(lib, *name_pattern, 0x10);
    while (e == 0) {
      std::string entry = area.name();
      if ((area.attributes() & kDirectory) && !entry.empty() && entry[0] != '.') {
        if (!Call(lib, dos::ChangeDirectory, entry)) {
          restore();
          return -1;
        }
        ++depth;
        descended = true;
        break;
      }
      e = dos::FindNext(lib);
    }
    if (descended) continue;
    if (!dos::NothingFound(lib)) {
      restore();
      return -1;
    }
    lib.LibError = 0;
    std::string here;
    if (!CurrentDirectory(lib, 0, here)) {
      restore();
      return -1;
    }
    if (!here.empty()) {
      // The current directory cannot be removed, so its path is read first and used after the step
      // up.
      if (!Call(lib, dos::ChangeDirectory, "..") || !Call(lib, dos::RemoveDirectory, "\\" + here)) {
        restore();
        return -1;
      }
    }
    --depth;
  }
  Call(lib, dos::ChangeDirectory, "..");
  lib.LibError = 0;
  restore();
  return 0;
}

}  // namespace util
