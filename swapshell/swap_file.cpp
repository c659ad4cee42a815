// The swap file: its setting, and the image written to it and read back in 16 KB blocks under
// the kernel's critical-error guard.
#include "platform/dos/dos_calls.h"
#include "platform/filesystem/cp437.h"
#include "platform/machine/machine.h"
#include "swapshell/image_store.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::DosError;
using platform::FarPtr;
namespace dos = platform::dos;

namespace {

// SwapExec compares the same block count with the free EMS pages, so this size cannot change here
// alone. It must also fit the 16-bit count of a DOS read or write.
constexpr uint32_t kBlockBytes = 16384;

// Keeps the offset below 16, as 12345h becomes 1234:0005, so a whole block fits behind the pointer
// without its offset wrapping.
FarPtr Far(uint32_t linear) { return FarPtr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)}; }

}  // namespace

// A non-zero handle_ marks a file as set, so a second call does nothing. The path is written again
// before the delete because the program may have used that place since.
void SwapFileImage::Forget(bool delete_file, FarPtr path_place) {
  if (handle_ == 0) return;
  dos::Close(machine_, handle_);
  if (delete_file) {
    machine_.memory().WriteString(path_place.Linear(), path_);
    dos::Delete(machine_, path_place);
  }
  handle_ = 0;
}

// The new path is resolved and measured before the earlier file is given up, so a name that fails
// there leaves the earlier setting in force.
int16_t SwapFileImage::Set(std::string_view name, FarPtr path_place, FarPtr scratch) {
  lib_.LibError = 0;
  util::CriticalGuard guard(lib_);
  if (name.empty()) return -2;
  platform::MemoryImage& m = machine_.memory();

  char drive;
  std::string_view rest = name;
  if (name.size() >= 2 && name[1] == ':') {
    drive = platform::DosUpper(name[0]);
    rest.remove_prefix(2);
  } else {
    drive = static_cast<char>('A' + dos::CurrentDrive(machine_));
    if (util::RecordDosError(lib_, DosError::None) != 0) return lib_.LibError;
  }
  std::string path = std::string(1, drive) + ":";
  // A bare name gets the drive's current directory: SSHELL.TMP with C: in ED becomes
  // C:\ED\SSHELL.TMP. DOS reports the root as an empty string, hence the test that avoids a double
  // backslash.
  if (rest.find('\\') == std::string_view::npos) {
    m.Fill(scratch.Linear(), 65, 0);
    // To this call 0 would mean the current drive, so A is 1 and C is 3, while CurrentDrive counts
    // from 0.
    const auto number = static_cast<uint8_t>(drive - 'A' + 1);
    if (util::RecordDosError(lib_, dos::CurrentDirectory(machine_, number, scratch)) != 0) return lib_.LibError;
    std::string directory = m.ReadString(scratch.Linear(), 64);
    path += "\\" + directory + (directory.empty() ? "" : "\\") + std::string(rest);
  } else {
    path += rest;
  }
  if (path.size() > 64) {
    // The kernel keeps 64 characters of the path.
    lib_.LibError = -11;
    return -11;
  }
  // A file left set by an earlier call is given up first; it is deleted unless it is the one
  // that is made again.
  if (handle_ != 0) Forget(platform::DosUpper(path) != platform::DosUpper(path_), path_place);

  // This has to follow Forget, which may just have put the old path in the same place.
  m.WriteString(path_place.Linear(), path);
  const FarPtr at = path_place;
  uint16_t handle = 0;
  if (util::RecordDosError(lib_, dos::Create(machine_, at, 0, handle)) != 0) return lib_.LibError;
  if (util::RecordDosError(lib_, dos::Close(machine_, handle)) != 0) return lib_.LibError;
  constexpr uint8_t kReadWrite = 0x02;
  if (util::RecordDosError(lib_, dos::Open(machine_, at, kReadWrite, handle)) != 0) return lib_.LibError;
  handle_ = handle;
  path_ = path;
  return 0;
}

int16_t SwapFileImage::Write(const ImageRegion& region, FarPtr path_place) {
  util::CriticalGuard guard(lib_);
  // A DOS failure is told before a device error that the handler kept.
  auto outcome = [this](DosError error) -> int16_t {
    if (error != DosError::None) return util::LibDosError(error);
    if (lib_.CriticalCode != 0) return lib_.CriticalCode;
    return 0;
  };
  int16_t e = 0;
  lib_.CriticalCode = 0;
  uint32_t position = 0;
  e = outcome(dos::Seek(machine_, handle_, dos::Whence::Start, 0, position));
  for (uint16_t block = 0; e == 0 && block < region.blocks; ++block) {
    lib_.CriticalCode = 0;
    FarPtr from = Far((uint32_t{region.start} << 4) + block * kBlockBytes);
    uint16_t written = 0;
    e = outcome(dos::Write(machine_, handle_, from, static_cast<uint16_t>(kBlockBytes), written));
    // DOS reports a full disk as a short count without an error.
    if (e == 0 && written < kBlockBytes) e = -10;
  }
  // handle_ keeps its value after the close, so the file still counts as set while the child runs,
  // and Read opens it again by path.
  dos::Close(machine_, handle_);
  if (e != 0) Forget(true, path_place);
  return e;
}

bool SwapFileImage::Read(const ImageRegion& region, FarPtr path_place) {
  util::CriticalGuard guard(lib_);
  machine_.memory().WriteString(path_place.Linear(), path_);
  lib_.CriticalCode = 0;
  uint16_t handle = 0;
  constexpr uint8_t kReadOnly = 0x00;
  if (dos::Open(machine_, path_place, kReadOnly, handle) != DosError::None || lib_.CriticalCode != 0) return false;
  handle_ = handle;
  // Exactly the region's length goes back, never the rest of the last block.
  uint32_t remaining = (uint32_t{region.end} - region.start) << 4;
  uint32_t to = uint32_t{region.start} << 4;
  bool ok = true;
  while (ok && remaining > 0) {
    // A region of 36864 bytes comes back as 16384, 16384 and 4096.
    uint16_t count = static_cast<uint16_t>(std::min(remaining, kBlockBytes));
    lib_.CriticalCode = 0;
    uint16_t done = 0;
    ok = dos::Read(machine_, handle_, Far(to), count, done) == DosError::None && lib_.CriticalCode == 0 &&
         done == count;
    to += count;
    remaining -= count;
  }
  // Whether the read worked or not, the file is deleted and the setting dropped, so another swap
  // to a file needs a new Set.
  Forget(true, path_place);
  return ok;
}

}  // namespace swapshell
