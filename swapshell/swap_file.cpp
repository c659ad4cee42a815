// The swap file: its setting, and the image written to it and read back in 16 KB blocks under
// the kernel's critical-error guard.
#include "platform/dos/dos_calls.h"
#include "platform/filesystem/cp437.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::DosError;
using platform::FarPtr;
namespace dos = platform::dos;

namespace {

constexpr uint32_t kBlockBytes = 16384;

FarPtr Far(uint32_t linear) { return FarPtr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)}; }

}  // namespace

void SwapKernel::ForgetSwapFile(bool delete_file) {
  if (swap_handle_ == 0) return;
  dos::Close(machine_, swap_handle_);
  if (delete_file) {
    machine_.memory().WriteString(At(kSwapPath), swap_path_);
    dos::Delete(machine_, Far(At(kSwapPath)));
  }
  swap_handle_ = 0;
}

int16_t SwapKernel::SetSwapFile(std::string_view name) {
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
  if (rest.find('\\') == std::string_view::npos) {
    // The program path's place is free between child runs.
    FarPtr scratch = Far(At(kProgramPath));
    m.Fill(scratch.Linear(), 65, 0);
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
  if (swap_handle_ != 0) ForgetSwapFile(platform::DosUpper(path) != platform::DosUpper(swap_path_));

  m.WriteString(At(kSwapPath), path);
  FarPtr at = Far(At(kSwapPath));
  uint16_t handle = 0;
  if (util::RecordDosError(lib_, dos::Create(machine_, at, 0, handle)) != 0) return lib_.LibError;
  if (util::RecordDosError(lib_, dos::Close(machine_, handle)) != 0) return lib_.LibError;
  constexpr uint8_t kReadWrite = 0x02;
  if (util::RecordDosError(lib_, dos::Open(machine_, at, kReadWrite, handle)) != 0) return lib_.LibError;
  swap_handle_ = handle;
  swap_path_ = path;
  return 0;
}

int16_t SwapKernel::WriteImageFile() {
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
  e = outcome(dos::Seek(machine_, swap_handle_, dos::Whence::Start, 0, position));
  for (uint16_t block = 0; e == 0 && block < blocks_; ++block) {
    lib_.CriticalCode = 0;
    FarPtr from = Far((uint32_t{region_start_} << 4) + block * kBlockBytes);
    uint16_t written = 0;
    e = outcome(dos::Write(machine_, swap_handle_, from, static_cast<uint16_t>(kBlockBytes), written));
    if (e == 0 && written < kBlockBytes) e = -10;
  }
  dos::Close(machine_, swap_handle_);
  if (e != 0) ForgetSwapFile(true);
  return e;
}

bool SwapKernel::ReadImageFile() {
  util::CriticalGuard guard(lib_);
  machine_.memory().WriteString(At(kSwapPath), swap_path_);
  lib_.CriticalCode = 0;
  uint16_t handle = 0;
  constexpr uint8_t kReadOnly = 0x00;
  if (dos::Open(machine_, Far(At(kSwapPath)), kReadOnly, handle) != DosError::None || lib_.CriticalCode != 0)
    return false;
  swap_handle_ = handle;
  // Exactly the region's length goes back, never the rest of the last block.
  uint32_t remaining = (uint32_t{end_of_program_} - region_start_) << 4;
  uint32_t to = uint32_t{region_start_} << 4;
  bool ok = true;
  while (ok && remaining > 0) {
    uint16_t count = static_cast<uint16_t>(std::min(remaining, kBlockBytes));
    lib_.CriticalCode = 0;
    uint16_t done = 0;
    ok = dos::Read(machine_, swap_handle_, Far(to), count, done) == DosError::None && lib_.CriticalCode == 0 &&
         done == count;
    to += count;
    remaining -= count;
  }
  ForgetSwapFile(true);
  return ok;
}

}  // namespace swapshell
