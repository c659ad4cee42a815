// DOS file attributes and file dates on host files. Read-only is the host's write permission;
// hidden, system and archive live in an extended attribute where the file system allows one,
// else in a table that lasts for the machine's run. Dates are packed in local time.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/dos/dos_error.h"
#include "platform/filesystem/host_files.h"

namespace platform {

enum class DosAttribute : uint8_t {
  ReadOnly = 0x01,
  Hidden = 0x02,
  System = 0x04,
  VolumeLabel = 0x08,
  Directory = 0x10,
  Archive = 0x20,
};

constexpr uint8_t Bit(DosAttribute a) { return static_cast<uint8_t>(a); }

class FileAttributes {
 public:
  explicit FileAttributes(HostFiles& host) : host_(host) {}

  // The attribute byte of a host entry; st is its stat (symbolic links already followed).
  uint8_t Get(const std::string& host, const struct stat& st);
  // Sets the attribute byte of an existing entry (read-only, hidden, system, archive).
  DosError Set(const std::string& host, uint8_t attributes);
  // An entry that is gone (or replaced) must not pass its attributes on to a reused inode.
  void Forget(const struct stat& st);
  // A file just made by this machine, st its stat: it has no attribute record.
  void Created(const struct stat& st);

 private:
  using Key = std::pair<dev_t, ino_t>;
  HostFiles& host_;
  std::map<Key, uint8_t> kept_;
  // What the extended attribute held (nothing: no record) when the file's change time was
  // `ctime`: every change of the attribute moves the change time, so while it stands still the
  // host need not be asked again, and a file without a record costs no failing call per look.
  struct Record {
    struct timespec ctime {};
    std::optional<uint8_t> bits;
  };
  std::map<Key, Record> records_;
};

// DOS packed time (hours << 11 | minutes << 5 | seconds / 2) and date ((year - 1980) << 9 |
// month << 5 | day) of a host time, in local time; dates before 1980 are given as 1980-01-01.
void PackDosTime(time_t t, uint16_t& time, uint16_t& date);
time_t UnpackDosTime(uint16_t time, uint16_t date);

}  // namespace platform
