// The read buffer of the file scans: a DOS memory block (the size asked, else 16384 bytes), else
// the library's 8192-byte work area; and the open file it reads, closed when the scan ends.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/machine/far_pointer.h"

namespace util {
class Library;
}

namespace loader {

class ScanBuffer {
 public:
  ScanBuffer(util::Library& lib, uint32_t wanted_bytes);
  ~ScanBuffer();
  ScanBuffer(const ScanBuffer&) = delete;
  ScanBuffer& operator=(const ScanBuffer&) = delete;

  platform::FarPtr address() const { return address_; }
  uint16_t size() const { return size_; }

 private:
  util::Library& lib_;
  platform::FarPtr address_{};
  uint16_t size_ = 0;
  bool from_dos_ = false;
};

// A file opened for reading (sharing denied to nobody); LibError holds the failure when open()
// is false.
class ScanFile {
 public:
  ScanFile(util::Library& lib, std::string_view name);
  ~ScanFile();
  ScanFile(const ScanFile&) = delete;
  ScanFile& operator=(const ScanFile&) = delete;

  bool open() const { return open_; }
  // Size in bytes, or -1 (LibError set).
  int32_t Size();
  // Positions the file (absolute); false on failure (LibError set).
  bool Seek(uint32_t position);
  // Reads up to buffer.size() bytes into the buffer and copies them to out; -1 on failure.
  int32_t Read(const ScanBuffer& buffer, std::vector<uint8_t>& out);

 private:
  util::Library& lib_;
  uint16_t handle_ = 0;
  bool open_ = false;
};

}  // namespace loader
