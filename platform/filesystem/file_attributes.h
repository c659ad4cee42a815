// DOS file attributes and file dates on host files. Read-only is the host's write permission;
// hidden, system and archive live in an extended attribute where the file system allows one,
// else in a table that lasts for the machine's run. Dates are packed in local time.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>

#include "platform/dos/dos_error.h"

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
  // The attribute byte of a host entry; st is its stat (symbolic links already followed).
  uint8_t Get(const std::string& host, const struct stat& st);
  // Sets the attribute byte of an existing entry (read-only, hidden, system, archive).
  DosError Set(const std::string& host, uint8_t attributes);
  // An entry that is gone (or replaced) must not pass its attributes on to a reused inode.
  void Forget(const struct stat& st);

 private:
  std::map<std::pair<dev_t, ino_t>, uint8_t> kept_;
};

// DOS packed time (hours << 11 | minutes << 5 | seconds / 2) and date ((year - 1980) << 9 |
// month << 5 | day) of a host time, in local time; dates before 1980 are given as 1980-01-01.
void PackDosTime(time_t t, uint16_t& time, uint16_t& date);
time_t UnpackDosTime(uint16_t time, uint16_t date);

}  // namespace platform
