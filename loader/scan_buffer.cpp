// DOS buffer and file handle of the file scans.
#include "loader/scan_buffer.h"

#include "platform/machine/machine.h"
#include "util/lib/library.h"

namespace loader {

namespace {
bool AllocateParagraphs(util::Library& lib, uint16_t bytes, platform::FarPtr& at) {
  platform::Registers regs;
  regs.ax = 0x4800;
  regs.bx = static_cast<uint16_t>((bytes + 15u) / 16u);
  lib.machine().Interrupt(0x21, regs);
  if (regs.carry()) return false;
  at = platform::FarPtr{regs.ax, 0};
  return true;
}
}  // namespace

ScanBuffer::ScanBuffer(util::Library& lib, uint32_t wanted_bytes) : lib_(lib) {
  const uint16_t wanted = wanted_bytes < 65536u ? static_cast<uint16_t>(wanted_bytes) : 65520;
  for (const uint16_t bytes : {wanted, uint16_t{16384}}) {
    if (bytes > 0 && AllocateParagraphs(lib_, bytes, address_)) {
      size_ = bytes;
      from_dos_ = true;
      return;
    }
  }
  address_ = lib_.work_area();
  size_ = util::kWorkAreaSize;
}

ScanBuffer::~ScanBuffer() {
  if (!from_dos_) return;
  platform::Registers regs;
  regs.ax = 0x4900;
  regs.es = address_.segment;
  lib_.machine().Interrupt(0x21, regs);
}

ScanFile::ScanFile(util::Library& lib, std::string_view name) : lib_(lib) {
  const auto dos_name = util::NameForDos(lib_, name);
  if (!dos_name) {
    lib_.LibError = -2;
    return;
  }
  util::CriticalGuard guard(lib_);
  platform::Registers regs;
  regs.ax = 0x3D40;  // open for reading, deny none
  regs.ds = dos_name->segment;
  regs.dx = dos_name->offset;
  if (!util::CallDos(lib_, regs)) return;
  handle_ = regs.ax;
  open_ = true;
}

ScanFile::~ScanFile() {
  if (!open_) return;
  platform::Registers regs;
  regs.ax = 0x3E00;
  regs.bx = handle_;
  lib_.machine().Interrupt(0x21, regs);
}

int32_t ScanFile::Size() {
  util::CriticalGuard guard(lib_);
  platform::Registers regs;
  regs.ax = 0x4202;
  regs.bx = handle_;
  if (!util::CallDos(lib_, regs)) return -1;
  const int32_t size = static_cast<int32_t>((uint32_t{regs.dx} << 16) | regs.ax);
  return Seek(0) ? size : -1;
}

bool ScanFile::Seek(uint32_t position) {
  util::CriticalGuard guard(lib_);
  platform::Registers regs;
  regs.ax = 0x4200;
  regs.bx = handle_;
  regs.cx = static_cast<uint16_t>(position >> 16);
  regs.dx = static_cast<uint16_t>(position);
  return util::CallDos(lib_, regs);
}

int32_t ScanFile::Read(const ScanBuffer& buffer, std::vector<uint8_t>& out) {
  util::CriticalGuard guard(lib_);
  platform::Registers regs;
  regs.ax = 0x3F00;
  regs.bx = handle_;
  regs.cx = buffer.size();
  regs.ds = buffer.address().segment;
  regs.dx = buffer.address().offset;
  if (!util::CallDos(lib_, regs)) return -1;
  out.resize(regs.ax);
  lib_.machine().memory().ReadBlock(buffer.address().Linear(), out);
  return regs.ax;
}

}  // namespace loader
