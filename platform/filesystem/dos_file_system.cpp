// The file system's construction, its handle table, drive checks and the buffered writes.
#include "platform/filesystem/dos_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/errno_table.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// The handles DOS opens for every program: standard input, output, error, auxiliary, printer.
constexpr DeviceKind kStandardHandles[] = {DeviceKind::Con, DeviceKind::Con, DeviceKind::Con,
                                           DeviceKind::Com1, DeviceKind::Lpt1};

// A handler that keeps answering Retry is asked this many times before the call fails.
constexpr int kCriticalRetries = 16;

// Host descriptors of closed files kept for a reopen.
constexpr size_t kParkedFiles = 4;

}  // namespace

DosFileSystem::DosFileSystem(Machine& machine)
    : machine_(machine), drives_(machine.profile().drives, host_), attributes_(host_) {
  // The table needs at least 5 slots, since the loop below fills the standard handles without a
  // bounds check. A limit of 3 becomes 5 and one of 300 becomes 255; the slots left null are free
  // handles.
  uint16_t limit = machine.profile().files_limit;
  if (limit < 5) limit = 5;
  if (limit > 255) limit = 255;
  handles_.resize(limit);
  for (size_t h = 0; h < std::size(kStandardHandles); ++h) {
    auto f = std::make_unique<OpenFile>();
    f->device = kStandardHandles[h];
    f->access = Access::ReadWrite;
    handles_[h] = std::move(f);
  }
  RegisterHandleServices();
  RegisterNameServices();
  RegisterDirectoryServices();
  RegisterSearchServices();
  RegisterDeviceServices();
}

DosFileSystem::~DosFileSystem() {
  for (auto& f : handles_) {
    if (!f) continue;
    // Buffered bytes are written through the handle's descriptor, so they must go out before it is
    // closed.
    Flush(*f);
    if (f->fd >= 0) host_.Close(f->fd);
  }
  CloseParked();
}

// Gives nullptr both for a number beyond the table and for a slot that is not open, so callers
// need one test only.
OpenFile* DosFileSystem::Find(uint16_t handle) const {
  return handle < handles_.size() ? handles_[handle].get() : nullptr;
}

FarPtr DosFileSystem::dta() const {
  // The default is worked out at each call, so it follows the current program prefix until SetDta
  // stores an address.
  return dta_.value_or(FarPtr{machine_.dos().process().current_psp(), 0x0080});
}

std::string DosFileSystem::ReadName(FarPtr at) const {
  return machine_.memory().ReadString(at.Linear(), 8192);
}

DosError DosFileSystem::CheckDrive(uint8_t drive, bool writing) {
  // Held by reference, so each attempt looks at the faults afresh: if one is cleared while the
  // critical-error handler runs, Retry then succeeds. After 16 attempts the last code is returned.
  const DiskFaults& f = faults_[drive];
  DosError code = DosError::None;
  for (int attempt = 0; attempt < kCriticalRetries; ++attempt) {
    DeviceError device;
    if (f.not_ready) {
      device = DeviceError::DriveNotReady;
      code = DosError::NotReady;
    } else if (writing && f.write_protected) {
      device = DeviceError::WriteProtect;
      code = DosError::WriteProtect;
    } else {
      return DosError::None;
    }
    // Ignore is taken as Fail: the drive has done nothing that could be ignored.
    CriticalAction action = machine_.dos().RaiseCriticalError(device, writing, drive);
    if (action == CriticalAction::Abort) TerminateProgram(machine_, 0);
    if (action != CriticalAction::Retry) break;
  }
  return code;
}

DosError DosFileSystem::ResolveName(std::string_view dos_name, bool writing, HostPath& path,
                                    DeviceKind& device) {
  // Buffered writes go to the host first, so that sizes and times read for the resolved name take
  // them in.
  FlushAll();
  device = DeviceKind::None;
  DosPath parsed;
  if (DosError e = drives_.Parse(dos_name, parsed); e != DosError::None) return e;
  if (!parsed.components.empty())
    device = DeviceFromComponent(parsed.components.back(), machine_.profile().ems_version != 0);
  // A device name succeeds before the drive is checked, so it works even on a drive that is not
  // ready. path is not filled in then, so callers must test device first.
  if (device != DeviceKind::None) return DosError::None;
  if (DosError e = CheckDrive(parsed.drive, writing); e != DosError::None) return e;
  if (parsed.trailing_separator) return DosError::PathNotFound;
  return drives_.Resolve(parsed, path);
}

DosError DosFileSystem::Flush(OpenFile& f) {
  if (f.pending.empty()) return DosError::None;
  const uint8_t* p = f.pending.data();
  size_t left = f.pending.size();
  off_t at = f.pending_at;
  while (left > 0) {
    // The host may take only part: if 600 of 1,000 bytes go out, the next round writes 400 bytes
    // at an offset 600 higher.
    ssize_t n = host_.Pwrite(f.fd, p, left, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      f.deferred_error = n < 0 ? DosErrorFromErrno(errno) : DosError::HandleDiskFull;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
    at += n;
  }
  // The buffer is emptied after a failure too, so the bytes that were not written are not tried
  // again; deferred_error keeps the reason for a later call on the handle.
  f.pending.clear();
  return f.deferred_error;
}

void DosFileSystem::FlushAll() {
  for (auto& f : handles_)
    if (f && !f->pending.empty()) Flush(*f);
}

void DosFileSystem::ForgetListings() {
  drives_.ForgetAll();
  // Parked descriptors go as well, since a child may have replaced or deleted the files they refer
  // to. Buffered writes are not touched here.
  CloseParked();
  for (auto& f : handles_)
    if (f) f->read_ahead.clear();
}

void DosFileSystem::DropReadAhead(dev_t device, ino_t inode) {
  // Files are compared by device and inode, not by name, so each handle on the same file is
  // reached however it was opened.
  for (auto& f : handles_)
    if (f && !f->read_ahead.empty() && f->host_device == device && f->inode == inode) f->read_ahead.clear();
}

void DosFileSystem::FlushInode(dev_t device, ino_t inode) {
  for (auto& f : handles_)
    if (f && !f->pending.empty() && f->host_device == device && f->inode == inode) Flush(*f);
}

void DosFileSystem::Park(OpenFile& f) {
  // Dropping an earlier descriptor of the same file keeps at most one per file, which Unpark
  // relies on. New ones join at the back, so the front one closed below is the oldest.
  DropParked(f.host_device, f.inode);
  if (parked_.size() >= kParkedFiles) {
    host_.Close(parked_.front().fd);
    parked_.erase(parked_.begin());
  }
  parked_.push_back({f.fd, f.host_path, f.host_device, f.inode, f.access});
  // The descriptor now belongs to parked_; with -1 here, the handle's own cleanup does not close
  // it a second time.
  f.fd = -1;
}

int DosFileSystem::Unpark(const std::string& host, const struct stat& st, Access access) {
  for (auto it = parked_.begin(); it != parked_.end(); ++it) {
    // The name alone is not enough: a file deleted and created again under it can have another
    // inode, and the old descriptor would still reach the old file.
    if (it->host != host || it->device != st.st_dev || it->inode != st.st_ino) continue;
    // A descriptor serves an open whose access it has.
    if (it->access != Access::ReadWrite && it->access != access) return -1;
    int fd = it->fd;
    // The entry is removed without closing, so the caller now owns the descriptor.
    parked_.erase(it);
    return fd;
  }
  return -1;
}

void DosFileSystem::DropParked(dev_t device, ino_t inode) {
  // Closing inside the predicate works because erase_if applies it exactly once to each element.
  std::erase_if(parked_, [&](const ParkedFile& p) {
    if (p.device != device || p.inode != inode) return false;
    host_.Close(p.fd);
    return true;
  });
}

void DosFileSystem::CloseParked() {
  for (const ParkedFile& p : parked_) host_.Close(p.fd);
  parked_.clear();
}

DosError DosFileSystem::SharingAllows(const OpenFile& candidate) const {
  if (!machine_.profile().share_installed) return DosError::None;
  // What a sharing mode lets others do; compatibility mode counts as deny write when it only
  // reads and as deny all otherwise, and never stands in the way of another compatibility open.
  auto denies = [](const OpenFile& f, bool read, bool write) {
    ShareMode s = f.share;
    if (s == ShareMode::Compatibility) s = f.access == Access::Read ? ShareMode::DenyWrite : ShareMode::DenyAll;
    switch (s) {
      case ShareMode::DenyAll: return true;
      case ShareMode::DenyWrite: return write;
      case ShareMode::DenyRead: return read;
      default: return false;
    }
  };
  for (const auto& other : handles_) {
    // The candidate may already be in the table and must not conflict with itself.
    if (!other || other->device != DeviceKind::None || other.get() == &candidate) continue;
    if (other->host_device != candidate.host_device || other->inode != candidate.inode) continue;
    if (other->share == ShareMode::Compatibility && candidate.share == ShareMode::Compatibility)
      continue;
    // Both directions count: the earlier open may forbid what the candidate wants, and the
    // candidate may forbid what the earlier one already has. With an earlier DenyWrite reader, a
    // DenyNone open for reading passes and one for writing is refused.
    if (denies(*other, candidate.CanRead(), candidate.CanWrite()) ||
        denies(candidate, other->CanRead(), other->CanWrite()))
      return DosError::SharingViolation;
  }
  return DosError::None;
}

bool DosFileSystem::LockConflict(const OpenFile& f, uint32_t offset, uint32_t length) const {
  if (length == 0) return false;
  // The sum is taken in 64 bits because it can pass 32: offset FFFFFFF0h with length 20h ends at
  // 100000010h rather than wrapping to 10h.
  uint64_t end = uint64_t{offset} + length;
  for (const LockRange& l : locks_) {
    if (l.owner == &f) continue;
    // The owner is dereferenced here, so a lock must leave locks_ before its OpenFile is
    // destroyed.
    if (l.owner->host_device != f.host_device || l.owner->inode != f.inode) continue;
    // Ranges exclude their end: a lock at 100 of length 50 conflicts with a request at 149 but not
    // with one at 150.
    if (offset < uint64_t{l.offset} + l.length && l.offset < end) return true;
  }
  return false;
}

}  // namespace platform
