// The swap file: its setting, and the image written to it and read back in 16 KB blocks under
// the kernel's critical-error guard.
#include "platform/filesystem/cp437.h"
#include "platform/machine/machine.h"
#include "swapshell/swap_kernel.h"
#include "util/lib/library.h"

namespace swapshell {

using platform::FarPtr;
using platform::Registers;

namespace {

constexpr uint32_t kBlockBytes = 16384;

FarPtr Far(uint32_t linear) { return FarPtr{static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)}; }

}  // namespace

void SwapKernel::ForgetSwapFile(bool delete_file) {
  if (swap_handle_ == 0) return;
  Registers close;
  close.set_ah(0x3E);
  close.bx = swap_handle_;
  machine_.Interrupt(0x21, close);
  if (delete_file) {
    machine_.memory().WriteString(At(kSwapPath), swap_path_);
    Registers del;
    del.set_ah(0x41);
    FarPtr path = Far(At(kSwapPath));
    del.ds = path.segment;
    del.dx = path.offset;
    machine_.Interrupt(0x21, del);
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
    Registers d;
    d.set_ah(0x19);
    if (!util::CallDos(lib_, d)) return lib_.LibError;
    drive = static_cast<char>('A' + d.al());
  }
  std::string path = std::string(1, drive) + ":";
  if (rest.find('\\') == std::string_view::npos) {
    // The program path's place is free between child runs.
    FarPtr scratch = Far(At(kProgramPath));
    Registers c;
    c.set_ah(0x47);
    c.set_dl(static_cast<uint8_t>(drive - 'A' + 1));
    c.ds = scratch.segment;
    c.si = scratch.offset;
    m.Fill(scratch.Linear(), 65, 0);
    if (!util::CallDos(lib_, c)) return lib_.LibError;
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
  Registers create;
  create.set_ah(0x3C);
  create.cx = 0;
  create.ds = at.segment;
  create.dx = at.offset;
  if (!util::CallDos(lib_, create)) return lib_.LibError;
  Registers close;
  close.set_ah(0x3E);
  close.bx = create.ax;
  if (!util::CallDos(lib_, close)) return lib_.LibError;
  Registers open;
  open.ax = 0x3D02;
  open.ds = at.segment;
  open.dx = at.offset;
  if (!util::CallDos(lib_, open)) return lib_.LibError;
  swap_handle_ = open.ax;
  swap_path_ = path;
  return 0;
}

int16_t SwapKernel::WriteImageFile() {
  util::CriticalGuard guard(lib_);
  // A DOS failure is told before a device error that the handler kept.
  auto outcome = [this](const Registers& r) -> int16_t {
    if (r.carry()) return static_cast<int16_t>(256 + r.ax);
    if (lib_.CriticalCode != 0) return lib_.CriticalCode;
    return 0;
  };
  int16_t e = 0;
  lib_.CriticalCode = 0;
  Registers seek;
  seek.ax = 0x4200;
  seek.bx = swap_handle_;
  machine_.Interrupt(0x21, seek);
  e = outcome(seek);
  for (uint16_t block = 0; e == 0 && block < blocks_; ++block) {
    lib_.CriticalCode = 0;
    FarPtr from = Far((uint32_t{region_start_} << 4) + block * kBlockBytes);
    Registers w;
    w.set_ah(0x40);
    w.bx = swap_handle_;
    w.cx = static_cast<uint16_t>(kBlockBytes);
    w.ds = from.segment;
    w.dx = from.offset;
    machine_.Interrupt(0x21, w);
    e = outcome(w);
    if (e == 0 && w.ax < kBlockBytes) e = -10;
  }
  Registers close;
  close.set_ah(0x3E);
  close.bx = swap_handle_;
  machine_.Interrupt(0x21, close);
  if (e != 0) ForgetSwapFile(true);
  return e;
}

bool SwapKernel::ReadImageFile() {
  util::CriticalGuard guard(lib_);
  machine_.memory().WriteString(At(kSwapPath), swap_path_);
  FarPtr path = Far(At(kSwapPath));
  Registers open;
  open.ax = 0x3D00;
  open.ds = path.segment;
  open.dx = path.offset;
  lib_.CriticalCode = 0;
  machine_.Interrupt(0x21, open);
  if (open.carry() || lib_.CriticalCode != 0) return false;
  swap_handle_ = open.ax;
  // Exactly the region's length goes back, never the rest of the last block.
  uint32_t remaining = (uint32_t{end_of_program_} - region_start_) << 4;
  uint32_t to = uint32_t{region_start_} << 4;
  bool ok = true;
  while (ok && remaining > 0) {
    uint16_t count = static_cast<uint16_t>(std::min(remaining, kBlockBytes));
    FarPtr at = Far(to);
    Registers r;
    r.set_ah(0x3F);
    r.bx = swap_handle_;
    r.cx = count;
    r.ds = at.segment;
    r.dx = at.offset;
    lib_.CriticalCode = 0;
    machine_.Interrupt(0x21, r);
    ok = !r.carry() && lib_.CriticalCode == 0 && r.ax == count;
    to += count;
    remaining -= count;
  }
  ForgetSwapFile(true);
  return ok;
}

}  // namespace swapshell
