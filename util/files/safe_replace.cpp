// Safe replacement: scratch file, checks, rename over the target with the old one put back on
// failure.
#include "util/files/safe_replace.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>

#include "platform/machine/machine.h"
#include "util/files/directories.h"
#include "util/files/dos_calls.h"
#include "util/files/file_copy.h"
#include "util/files/file_delete.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr int16_t kDenyNone = 0x40;
constexpr int16_t kAccessDenied = LibDosError(platform::DosError::AccessDenied);
constexpr int16_t kShortWrite = 10;
constexpr uint16_t kReadOnly = 0x01;
constexpr uint16_t kHiddenSystem = 0x06;
constexpr uint16_t kDirectory = 0x10;
constexpr char kEndMark = 0x1A;

// Runs a clean-up step without letting it change the failure already recorded.
template <typename Step>
void KeepingError(Library& lib, Step step) {
  const int16_t saved = lib.LibError;
  step();
  lib.LibError = saved;
}

// The target's attribute byte; nullopt when there is no such file (LibError cleared).
std::optional<uint16_t> AttributesOf(Library& lib, std::string_view name, bool& failed) {
  failed = false;
  CriticalGuard guard(lib);
  const auto dos_name = NameForDos(lib, name);
  if (!dos_name) {
    failed = true;
    return std::nullopt;
  }
  uint16_t attributes = 0;
  if (dos::GetAttributes(lib, *dos_name, attributes) == 0) return attributes;
  const platform::DosError code = dos::DosCode(lib);
  if (code == platform::DosError::FileNotFound || code == platform::DosError::PathNotFound) {
    lib.LibError = 0;
    return std::nullopt;
  }
  failed = true;
  return std::nullopt;
}

int16_t SetAttributesOf(Library& lib, std::string_view name, uint16_t attributes) {
  CriticalGuard guard(lib);
  const auto dos_name = NameForDos(lib, name);
  if (!dos_name) return -1;
  return dos::SetAttributes(lib, *dos_name, attributes) == 0 ? 0 : -1;
}

// A free name in the directory of path, as a whole path; empty with LibError set when none.
std::string ScratchBeside(Library& lib, std::string_view path) {
  const std::string_view dir = DirectoryOf(path);
  lib.LibError = 0;
  const std::string name = FreeFileName(lib, dir);
  if (name.empty()) {
    if (lib.LibError == 0) lib.LibError = -1;
    return {};
  }
  return std::string(dir) + name;
}

// The size of a file just written: the end that one seek finds. The handle is closed next, so
// where it points afterwards does not matter.
int32_t WrittenSize(Library& lib, int16_t handle) {
  CriticalGuard guard(lib);
  uint32_t size = 0;
  if (dos::Seek(lib, static_cast<uint16_t>(handle), dos::Whence::End, 0, size) != 0) return -1;
  return static_cast<int32_t>(size);
}

// Writes all bytes through the work area; a write of fewer bytes than asked is a full disk.
int16_t WriteAll(Library& lib, int16_t handle, std::string_view bytes) {
  CriticalGuard guard(lib);
  while (!bytes.empty()) {
    const auto piece = static_cast<uint16_t>(std::min<size_t>(bytes.size(), kWorkAreaSize));
    lib.machine().memory().WriteBlock(lib.work_area().Linear(),
                                      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), piece));
    uint16_t written = 0;
    if (dos::Write(lib, static_cast<uint16_t>(handle), lib.work_area(), piece, written) != 0) return -1;
    if (written < piece) {
      lib.LibError = kShortWrite;
      return -1;
    }
    bytes.remove_prefix(piece);
  }
  return 0;
}

// Creates the file, writes the bytes, checks that the file holds exactly that many, closes it.
int16_t WriteWholeFile(Library& lib, const std::string& path, std::string_view bytes) {
  const int16_t handle = CreateFile(lib, 0, kDenyNone, path);
  if (handle == -1) return -1;
  int16_t result = WriteAll(lib, handle, bytes);
  if (result == 0) {
    const int32_t size = WrittenSize(lib, handle);
    if (size < 0) {
      result = -1;
    } else if (static_cast<size_t>(size) != bytes.size()) {
      lib.LibError = kShortWrite;
      result = -1;
    }
  }
  if (result != 0) {
    KeepingError(lib, [&] { (void)CloseFile(lib, handle); });
    return -1;
  }
  return CloseFile(lib, handle);
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The name that the target's old bytes take while the new ones move in: the source's name (a
// scratch name found free) with the extension OLD, beside the target; empty when that would be
// the target itself.
std::string AsideName(std::string_view source, std::string_view target) {
  std::string_view name = source.substr(DirectoryOf(source).size());
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  std::string aside = std::string(name) + ".OLD";
  if (Upper(aside) == Upper(target.substr(DirectoryOf(target).size()))) return {};
  return std::string(DirectoryOf(target)) + aside;
}

// Renames the target aside. DOS renames only to a free name, so the rename itself tells whether
// the name made from the source is free; only when it is refused is a free one looked for.
int16_t RenameAside(Library& lib, std::string_view source, std::string_view target, std::string& aside) {
  aside = AsideName(source, target);
  if (!aside.empty()) {
    if (RenameFile(lib, target, aside) == 0) return 0;
    if (lib.LibError != kAccessDenied) return -1;
  }
  aside = ScratchBeside(lib, target);
  if (aside.empty()) return -1;
  return RenameFile(lib, target, aside);
}

// RenameOver with the target's attributes already read (nullopt: no target).
int16_t RenameOverWith(Library& lib, std::string_view source, std::string_view target,
                       const std::optional<uint16_t>& attributes) {
  if (!attributes) return RenameFile(lib, source, target);
  if ((*attributes & (kReadOnly | kDirectory)) != 0) {
    lib.LibError = kAccessDenied;
    return -1;
  }
  std::string aside;
  if (RenameAside(lib, source, target, aside) != 0) return -1;
  if (RenameFile(lib, source, target) != 0) {
    KeepingError(lib, [&] { (void)RenameFile(lib, aside, target); });
    return -1;
  }
  // The new bytes stand under the target's name; an old copy that cannot be deleted is only a
  // stray file, not a failure of the replacement.
  KeepingError(lib, [&] { (void)DeleteFile(lib, aside); });
  lib.LibError = 0;
  return 0;
}

}  // namespace

std::string_view DirectoryOf(std::string_view path) {
  const auto at = path.find_last_of("\\/:");
  return at == std::string_view::npos ? std::string_view() : path.substr(0, at + 1);
}

int16_t RenameOver(Library& lib, std::string_view source, std::string_view target) {
  bool failed = false;
  const auto attributes = AttributesOf(lib, target, failed);
  if (failed) return -1;
  return RenameOverWith(lib, source, target, attributes);
}

int16_t ReplaceThroughScratch(Library& lib, std::string_view target,
                              const std::function<int16_t(const std::string& scratch)>& make) {
  lib.LibError = 0;
  bool failed = false;
  const auto attributes = AttributesOf(lib, target, failed);
  if (failed) return -1;
  if (attributes && (*attributes & (kReadOnly | kDirectory)) != 0) {
    lib.LibError = kAccessDenied;
    return -1;
  }
  const std::string scratch = ScratchBeside(lib, target);
  if (scratch.empty()) return -1;
  const auto give_up = [&] {
    // A copy may have carried the read-only bit, which would keep the scratch file from going.
    KeepingError(lib, [&] {
      (void)SetAttributesOf(lib, scratch, 0);
      (void)DeleteFile(lib, scratch);
    });
    return int16_t{-1};
  };
  lib.LibError = 0;
  if (make(scratch) != 0) {
    if (lib.LibError == 0) lib.LibError = -1;
    return give_up();
  }
  if (attributes && (*attributes & kHiddenSystem) != 0 &&
      SetAttributesOf(lib, scratch, *attributes & kHiddenSystem) != 0) {
    return give_up();
  }
  // The attributes read above stand for the target: a target that came or went meanwhile makes a
  // rename fail, which leaves it as it is.
  if (RenameOverWith(lib, scratch, target, attributes) != 0) return give_up();
  return 0;
}

int16_t SafeReplaceBytes(Library& lib, std::string_view target, std::string_view bytes) {
  return ReplaceThroughScratch(lib, target, [&](const std::string& scratch) {
    return WriteWholeFile(lib, scratch, bytes);
  });
}

int16_t SafeReplaceLines(Library& lib, std::string_view target, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  bytes += kEndMark;
  return SafeReplaceBytes(lib, target, bytes);
}

int16_t SafeCopyFile(Library& lib, std::string_view source, std::string_view target) {
  return ReplaceThroughScratch(lib, target, [&](const std::string& scratch) {
    return CopyFile(lib, source, scratch);
  });
}

}  // namespace util
