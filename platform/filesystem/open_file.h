// One open file or device behind a DOS handle, with the write buffer that lets a program write
// a line without a system call (flushed on close, seek, read, commit, before any service that
// looks at files by name, and at exit) and the bytes read ahead for small reads.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/filesystem/character_devices.h"

namespace platform {

// Access codes of the DOS open byte (bits 0-2) and its sharing modes (bits 4-6).
enum class Access : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };
enum class ShareMode : uint8_t {
  Compatibility = 0x00,
  DenyAll = 0x10,
  DenyWrite = 0x20,
  DenyRead = 0x30,
  DenyNone = 0x40,
};

// Bytes read ahead of a handle's position. The buffer is kept when the bytes are dropped and
// is never cleared before a read fills it.
class ReadAhead {
 public:
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  const uint8_t* data() const { return bytes_.get(); }
  void clear() { size_ = 0; }
  // Room for `capacity` bytes; what was there is dropped.
  uint8_t* Fill(size_t capacity) {
    if (capacity > capacity_) {
      bytes_ = std::make_unique_for_overwrite<uint8_t[]>(capacity);
      capacity_ = capacity;
    }
    size_ = 0;
    return bytes_.get();
  }
  void set_size(size_t size) { size_ = size; }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t capacity_ = 0;
  size_t size_ = 0;
};

struct OpenFile {
  DeviceKind device = DeviceKind::None;
  int fd = -1;
  std::string host_path;
  uint8_t drive = 0;
  Access access = Access::Read;
  ShareMode share = ShareMode::Compatibility;
  dev_t host_device = 0;
  ino_t inode = 0;
  uint32_t position = 0;
  uint64_t size = 0;
  // Buffered bytes to be written at pending_at.
  std::vector<uint8_t> pending;
  uint32_t pending_at = 0;
  // Bytes read ahead from read_ahead_at, so that small reads cost no system call; dropped by
  // every write to the file through any handle.
  ReadAhead read_ahead;
  uint32_t read_ahead_at = 0;
  // A buffered write that failed on its way to the host, reported by the next call.
  DosError deferred_error = DosError::None;
  bool written = false;
  bool raw = false;
  // A date and time set by 5701h that close keeps.
  std::optional<struct timespec> pinned_mtime;

  bool CanRead() const { return access != Access::Write; }
  bool CanWrite() const { return access != Access::Read; }
};

// Faults that tests inject per drive.
struct DiskFaults {
  // Bytes that may still be added to files on the drive; unset = the host's free space.
  std::optional<uint64_t> quota_free_bytes;
  bool write_protected = false;
  bool not_ready = false;
};

}  // namespace platform
