// DOS buffer and file handle of the file scans.
#include "loader/scan_buffer.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"
#include "util/files/dos_calls.h"
#include "util/lib/library.h"

namespace loader {

namespace {
// Gives a file scan its buffer and its open file, each released by its destructor. A ScanFile
// reads through a ScanBuffer: DOS fills the block in machine memory, then Read copies the bytes
// out to a vector. Callers check open() before using the file, as a failed open leaves no valid
// handle.
bool AllocateParagraphs(util::Library& lib, uint16_t bytes, platform::FarPtr& at) {
  uint16_t segment = 0, largest = 0;
  // DOS allocates in 16-byte paragraphs, so the size is rounded up: 100 bytes take 7.
  const auto paragraphs = static_cast<uint16_t>((bytes + 15u) / 16u);
  if (platform::dos::Allocate(lib.machine(), paragraphs, segment, largest) != platform::DosError::None) return false;
  at = platform::FarPtr{segment, 0};
  return true;
}
}  // namespace

ScanBuffer::ScanBuffer(util::Library& lib, uint32_t wanted_bytes) : lib_(lib) {
  // Sizes of 65536 and more would not fit 16 bits; 65520 is the largest multiple of 16 that does.
  const uint16_t wanted = wanted_bytes < 65536u ? static_cast<uint16_t>(wanted_bytes) : 65520;
  for (const uint16_t bytes : {wanted, uint16_t{16384}}) {
    if (bytes > 0 && AllocateParagraphs(lib_, bytes, address_)) {
      size_ = bytes;
      from_dos_ = true;
      return;
    }
  }
  // The work area belongs to the library, so from_dos_ stays false and the destructor does not
  // free it.
  address_ = lib_.work_area();
  size_ = util::kWorkAreaSize;
}

ScanBuffer::~ScanBuffer() {
  if (!from_dos_) return;
  platform::dos::Free(lib_.machine(), address_.segment);
}

ScanFile::ScanFile(util::Library& lib, std::string_view name) : lib_(lib) {
  const auto dos_name = util::NameForDos(lib_, name);
  if (!dos_name) {
    lib_.LibError = -2;
    return;
  }
  util::CriticalGuard guard(lib_);
  constexpr uint8_t kReadDenyNone = 0x40;
  if (util::dos::Open(lib_, *dos_name, kReadDenyNone, handle_) != 0) return;
  open_ = true;
}

ScanFile::~ScanFile() {
  if (!open_) return;
  platform::dos::Close(lib_.machine(), handle_);
}

int32_t ScanFile::Size() {
  util::CriticalGuard guard(lib_);
  uint32_t end = 0;
  if (util::dos::Seek(lib_, handle_, util::dos::Whence::End, 0, end) != 0) return -1;
  const auto size = static_cast<int32_t>(end);
  // Measuring moves the file position to the end; going back to the start means a call in mid-scan
  // restarts the reading.
  return Seek(0) ? size : -1;
}

bool ScanFile::Seek(uint32_t position) {
  util::CriticalGuard guard(lib_);
  uint32_t at = 0;
  return util::dos::Seek(lib_, handle_, util::dos::Whence::Start, static_cast<int32_t>(position), at) == 0;
}

int32_t ScanFile::Read(const ScanBuffer& buffer, std::vector<uint8_t>& out) {
  util::CriticalGuard guard(lib_);
  uint16_t done = 0;
  if (util::dos::Read(lib_, handle_, buffer.address(), buffer.size(), done) != 0) return -1;
  // A short read shrinks out to the bytes delivered, and 0 means end of file. On failure out keeps
  // its old content.
  out.resize(done);
  lib_.machine().memory().ReadBlock(buffer.address().Linear(), out);
  return done;
}

}  // namespace loader
