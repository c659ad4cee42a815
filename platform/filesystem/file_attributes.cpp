// Attributes in the write bit and an extended attribute; DOS dates.
#include "platform/filesystem/file_attributes.h"

#include <cerrno>

#include "platform/filesystem/errno_table.h"

namespace platform {

namespace {

constexpr const char* kXattrName = "user.dos.attributes";
// Read-only is missing here because a file carries it in its host write permission; Get and Set
// add it for directories.
constexpr uint8_t kKeptBits = Bit(DosAttribute::Hidden) | Bit(DosAttribute::System) |
                              Bit(DosAttribute::Archive);
// Attribute records remembered at most; more are dropped all at once.
constexpr size_t kRecords = 65536;

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

// Combines three sources: the mode in `st`, the extended attribute or its remembered copy, and the
// run's own table when the host holds no attribute. `st` must be current, as its change time
// decides whether the copy still counts.
uint8_t FileAttributes::Get(const std::string& host, const struct stat& st) {
  uint8_t attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= Bit(DosAttribute::Directory);
  // Read-only means that nobody has write permission; one write bit for owner, group or others is
  // enough to clear it.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= Bit(DosAttribute::ReadOnly);
  const uint8_t bits = S_ISDIR(st.st_mode) ? kKeptBits | Bit(DosAttribute::ReadOnly) : kKeptBits;
  // Keyed by device and inode, so a rename keeps the attributes and hard links share them.
  const Key key{st.st_dev, st.st_ino};
  auto record = records_.find(key);
  if (record == records_.end() || !SameTime(record->second.ctime, st.st_ctim)) {
    uint8_t kept = 0;
    Record fresh{st.st_ctim, std::nullopt};
    // Anything but exactly one byte counts as no record, and that answer is remembered too.
    if (host_.GetXattr(host, kXattrName, &kept, 1) == 1) fresh.bits = kept;
    if (records_.size() >= kRecords) records_.clear();
    record = records_.insert_or_assign(key, fresh).first;
  }
  if (record->second.bits) {
    // The mask drops stored bits that do not belong here, such as a read-only bit on a plain file.
    attributes |= *record->second.bits & bits;
  } else {
    auto it = kept_.find({st.st_dev, st.st_ino});
    if (it != kept_.end()) attributes |= it->second;
  }
  return attributes;
}

// The chmod comes first, so when it is refused the function returns with the stored bits and both
// tables untouched.
DosError FileAttributes::Set(const std::string& host, uint8_t attributes) {
  struct stat st {};
  if (host_.Stat(host, st) != 0) return DosErrorFromErrno(errno);
  if (attributes & (Bit(DosAttribute::VolumeLabel) | Bit(DosAttribute::Directory)))
    return DosError::AccessDenied;
  uint8_t kept = attributes & kKeptBits;
  if (S_ISDIR(st.st_mode)) {
    // A read-only directory still takes new files on DOS: its bit is kept, not the host's.
    kept = attributes & (kKeptBits | Bit(DosAttribute::ReadOnly));
  } else {
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears the three write bits, 0644 to 0444. Clearing it gives write
    // permission back to the owner alone, 0444 to 0644, and leaves a mode that already has a write
    // bit as it is.
    if (attributes & Bit(DosAttribute::ReadOnly))
      mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777) && host_.Chmod(host, mode) != 0) return DosErrorFromErrno(errno);
  }
  const Key key{st.st_dev, st.st_ino};
  // The remembered bits are about to be wrong, so the next Get asks the host again.
  records_.erase(key);
  if (kept == 0) {
    host_.RemoveXattr(host, kXattrName);
    kept_.erase(key);
    return DosError::None;
  }
  if (host_.SetXattr(host, kXattrName, &kept, 1) == 0) {
    // The host has the bits now. An older entry in the table must go, or it would come back if the
    // attribute were removed later.
    kept_.erase(key);
  } else {
    kept_[key] = kept;
  }
  return DosError::None;
}

void FileAttributes::Forget(const struct stat& st) {
  kept_.erase({st.st_dev, st.st_ino});
  records_.erase({st.st_dev, st.st_ino});
}

// Storing the empty record under the file's present change time spares the first Get a host call.
void FileAttributes::Created(const struct stat& st) {
  if (records_.size() >= kRecords) records_.clear();
  records_.insert_or_assign(Key{st.st_dev, st.st_ino}, Record{st.st_ctim, std::nullopt});
}

// 13:45:31 packs to 6DAFh, the seconds halved to 15, and 2024-03-09 packs to 5869h, with 44 as the
// year.
void PackDosTime(time_t t, uint16_t& time, uint16_t& date) {
  struct tm local {};
  localtime_r(&t, &local);
  if (local.tm_year < 80) {
    time = 0;
    date = (1 << 5) | 1;
    return;
  }
  time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

// Odd seconds are lost in packing, so 31 comes back as 30. mktime carries fields out of range: a
// date of 0 has month -1 and day 0 and gives 30 November 1979.
time_t UnpackDosTime(uint16_t time, uint16_t date) {
  struct tm local {};
  local.tm_year = (date >> 9) + 80;
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  // Lets mktime work out whether daylight saving applied at that local time.
  local.tm_isdst = -1;
  return mktime(&local);
}

}  // namespace platform
