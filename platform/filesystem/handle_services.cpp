// Handle services: create (3Ch), open (3Dh), close (3Eh), read (3Fh), write (40h), seek (42h)
// and commit (68h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/filesystem/errno_table.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// Buffered bytes beyond this are written out at once.
constexpr size_t kWriteBufferBytes = 64 * 1024;
// Reads smaller than this are served from bytes read ahead.
constexpr size_t kReadAheadBytes = 64 * 1024;

// Asks for the same thing as the DOS read-only attribute: no write bit for anyone. It reads the
// mode and does not test the process's own rights.
bool HostReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace

// The handlers move values between registers and the methods below. Results go into the registers
// on success alone; an error leaves through Fail first.
void DosFileSystem::RegisterHandleServices() {
  DosKernel& dos = machine_.dos();
  dos.Provide(0x3C, [this](Registers& r) {
    uint16_t handle = 0;
    DosError e = Create(ReadName({r.ds, r.dx}), r.cx, handle);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    r.ax = handle;
    DosKernel::Succeed(r);
  });
  dos.Provide(0x3D, [this](Registers& r) {
    uint16_t handle = 0;
    DosError e = Open(ReadName({r.ds, r.dx}), r.al(), handle);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    r.ax = handle;
    DosKernel::Succeed(r);
  });
  dos.Provide(0x3E, [this](Registers& r) {
    DosError e = Close(r.bx);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x3F, [this](Registers& r) {
    // The scratch buffer is shared by reads and writes and sized to the request, at most 65535
    // bytes from CX. ReadFile may leave it unfilled and point `ahead` into the handle's buffer, so
    // the copy to memory must come before anything changes that buffer.
    scratch_.resize(r.cx);
    uint16_t count = 0;
    const uint8_t* ahead = nullptr;
    DosError e = ReadFile(r.bx, scratch_, count, ahead);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    // Bytes read ahead go to memory straight from the handle's buffer.
    machine_.memory().WriteBlock(FarPtr{r.ds, r.dx}.Linear(), std::span(ahead ? ahead : scratch_.data(), count));
    r.ax = count;
    DosKernel::Succeed(r);
  });
  dos.Provide(0x40, [this](Registers& r) {
    scratch_.resize(r.cx);
    machine_.memory().ReadBlock(FarPtr{r.ds, r.dx}.Linear(), scratch_);
    uint16_t count = 0;
    DosError e = Write(r.bx, scratch_, count);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    r.ax = count;
    DosKernel::Succeed(r);
  });
  dos.Provide(0x42, [this](Registers& r) {
    uint32_t position = 0;
    // CX:DX is one signed 32-bit offset: FFFFh:FFF0h is -16. The new position goes back split the
    // same way, high half in DX.
    auto offset = static_cast<int32_t>((uint32_t{r.cx} << 16) | r.dx);
    DosError e = Seek(r.bx, r.al(), offset, position);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    r.dx = static_cast<uint16_t>(position >> 16);
    r.ax = static_cast<uint16_t>(position);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x68, [this](Registers& r) {
    DosError e = Commit(r.bx);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
}

// The name is resolved before the attributes are judged, so a bad path is reported ahead of a
// forbidden volume label or directory bit.
DosError DosFileSystem::Create(std::string_view dos_name, uint16_t attributes, uint16_t& handle) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, true, path, device); e != DosError::None) return e;
  if (attributes & (Bit(DosAttribute::VolumeLabel) | Bit(DosAttribute::Directory)))
    return DosError::AccessDenied;
  return OpenResolved(path, device, static_cast<uint8_t>(Access::ReadWrite), true, attributes, handle);
}

DosError DosFileSystem::Open(std::string_view dos_name, uint8_t open_byte, uint16_t& handle) {
  // The low three bits are the access mode, 0 to 2, and bits 4 to 6 the sharing mode, 0 to 4. So
  // 42h passes as access 2 with sharing 4, while 03h and 50h are refused.
  if ((open_byte & 0x07) > 2 || ((open_byte >> 4) & 0x07) > 4) return DosError::InvalidAccess;
  HostPath path;
  DeviceKind device;
  bool writing = (open_byte & 0x07) != 0;
  if (DosError e = ResolveName(dos_name, writing, path, device); e != DosError::None) return e;
  if (device == DeviceKind::None && !path.exists)
    return path.is_root ? DosError::AccessDenied : DosError::FileNotFound;
  return OpenResolved(path, device, open_byte, false, 0, handle);
}

DosError DosFileSystem::OpenResolved(const HostPath& path, DeviceKind device, uint8_t open_byte,
                                     bool create, uint16_t attributes, uint16_t& handle) {
  // The first empty slot is taken, so DOS programs get the lowest free handle. The slot is filled
  // at the very end, and a failed open leaves it free.
  auto slot = std::find(handles_.begin(), handles_.end(), nullptr);
  if (slot == handles_.end()) return DosError::TooManyOpenFiles;
  auto f = std::make_unique<OpenFile>();
  f->device = device;
  f->access = static_cast<Access>(open_byte & 0x07);
  f->share = static_cast<ShareMode>(open_byte & 0x70);
  // Devices need no host file, so the sharing, read-only and attribute steps are skipped for them.
  if (device != DeviceKind::None) {
    *slot = std::move(f);
    handle = static_cast<uint16_t>(slot - handles_.begin());
    return DosError::None;
  }
  f->drive = path.drive;
  f->host_path = path.host;

  // The lookup's stat, taken in this call, when it has one.
  struct stat before {};
  // The comma expression copies the lookup's stat and yields true. Without one the host is asked,
  // and a failing stat counts as a missing file.
  bool existed = path.exists && (path.st ? (before = *path.st, true) : host_.Stat(path.host, before) == 0);
  // A second round happens when a create finds that the name has appeared since the lookup. It
  // repeats the directory, read-only and sharing checks against the file that is now there.
  for (int attempt = 0;; ++attempt) {
    if (existed && S_ISDIR(before.st_mode)) return DosError::AccessDenied;
    if (existed && HostReadOnly(before) && (create || f->CanWrite())) return DosError::AccessDenied;
    if (existed) {
      // Sharing is decided before anything is changed, so a refused create leaves the file.
      f->host_device = before.st_dev;
      f->inode = before.st_ino;
      if (create) f->share = ShareMode::Compatibility;
      if (DosError e = SharingAllows(*f); e != DosError::None) return e;
    }
    // An open without create first asks for a parked descriptor of this file. A create does not,
    // since it needs the host open to truncate or make the file.
    if (existed && !create) {
      int fd = Unpark(path.host, before, f->access);
      if (fd >= 0) {
        f->fd = fd;
        f->size = static_cast<uint64_t>(before.st_size);
        break;
      }
    }
    int flags = O_CLOEXEC;
    switch (f->access) {
      case Access::Read: flags |= O_RDONLY; break;
      case Access::Write: flags |= O_WRONLY; break;
      case Access::ReadWrite: flags |= O_RDWR; break;
    }
    // A new name is made only if it is still missing; should someone have made it since the
    // lookup, it is created over as an existing file.
    if (create) flags = O_CLOEXEC | O_RDWR | O_CREAT | (existed ? O_TRUNC : O_EXCL);
    int fd = host_.Open(path.host, flags, 0666);
    // The fresh stat turns the next round into a create over an existing file. A second EEXIST is
    // no longer retried and becomes access denied through the errno table.
    if (fd < 0 && create && !existed && errno == EEXIST && attempt == 0) {
      existed = host_.Stat(path.host, before) == 0;
      continue;
    }
    if (fd < 0) return DosErrorFromErrno(errno);
    struct stat st {};
    host_.Fstat(fd, st);
    f->fd = fd;
    f->host_device = st.st_dev;
    f->inode = st.st_ino;
    f->size = static_cast<uint64_t>(st.st_size);
    // Reached when the file was opened on the host and not taken from the parked ones; those kept
    // for the same inode are dropped.
    DropParked(st.st_dev, st.st_ino);
    if (create) {
      // Truncation made the bytes read ahead by other handles of this file out of date.
      DropReadAhead(st.st_dev, st.st_ino);
      DiskFaults& faults = faults_[path.drive];
      // Creating over a file frees its old contents, so their size goes back to the simulated free
      // space. `before` still holds the size from ahead of the truncation.
      if (existed && faults.quota_free_bytes) *faults.quota_free_bytes += static_cast<uint64_t>(before.st_size);
      if (!existed) {
        drives_.cache().Added(path.host_dir, path.host_name);
        attributes_.Created(st);
      }
      if (existed) attributes_.Forget(st);
      // An existing file takes the attributes asked for, also none: it loses hidden and system.
      if (existed || attributes != 0) attributes_.Set(path.host, static_cast<uint8_t>(attributes));
    }
    break;
  }
  *slot = std::move(f);
  handle = static_cast<uint16_t>(slot - handles_.begin());
  return DosError::None;
}

// The handle is freed even when an error is returned. The order matters: buffered bytes go out
// first, then the pinned time is set, as a later write would move it again, then the descriptor
// goes to Park.
DosError DosFileSystem::Close(uint16_t handle) {
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  // A failure of an earlier flush (seek, a service by name) is still waiting to be told.
  Flush(*f);
  DosError e = f->deferred_error;
  if (f->fd >= 0) {
    if (f->pinned_mtime) {
      // UTIME_OMIT leaves the access time alone; the second entry is the modification time.
      struct timespec times[2] = {{0, UTIME_OMIT}, *f->pinned_mtime};
      host_.Futimens(f->fd, times);
    }
    Park(*f);
  }
  // Must come before the reset: locks refer to their owner by pointer, which would otherwise point
  // to a destroyed file.
  std::erase_if(locks_, [f](const LockRange& l) { return l.owner == f; });
  handles_[handle].reset();
  return e;
}

// For callers that need the bytes in their own buffer: it copies them when ReadFile served them
// from the read-ahead. On an error `ahead` is null and nothing is copied.
DosError DosFileSystem::Read(uint16_t handle, std::span<uint8_t> out, uint16_t& count) {
  const uint8_t* ahead = nullptr;
  DosError e = ReadFile(handle, out, count, ahead);
  if (ahead) std::copy_n(ahead, count, out.begin());
  return e;
}

// Success has two forms: with ahead_bytes set, the data lies in the handle's buffer and `out` is
// untouched; with it null, the data is in `out`. The pointer holds until that buffer is refilled
// or dropped.
DosError DosFileSystem::ReadFile(uint16_t handle, std::span<uint8_t> out, uint16_t& count, const uint8_t*& ahead_bytes) {
  count = 0;
  ahead_bytes = nullptr;
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  if (!f->CanRead()) return DosError::AccessDenied;
  if (f->device != DeviceKind::None) return DeviceRead(*f, out, count);
  if (DosError e = CheckDrive(f->drive, false); e != DosError::None) return e;
  ReadAhead& ahead = f->read_ahead;
  // The whole request must lie within the buffer. With bytes 1000 to 1099 held, 50 bytes at 1040
  // are inside, but 50 at 1080 are not and cause a refill from 1080. The sums are 64-bit, as a
  // 32-bit one could wrap near 4 GB.
  bool inside = !ahead.empty() && f->position >= f->read_ahead_at &&
                uint64_t{f->position} + out.size() <= uint64_t{f->read_ahead_at} + ahead.size();
  // A write through any handle drops the file's bytes read ahead, so while they last no handle
  // holds a buffered write of the file: only a read past them has writes to flush first.
  if (!inside) FlushInode(f->host_device, f->inode);
  // An earlier write that failed when flushed is reported here once, and exchange clears it so
  // that the next call can go on.
  if (f->deferred_error != DosError::None) return std::exchange(f->deferred_error, DosError::None);
  if (LockConflict(*f, f->position, static_cast<uint32_t>(out.size()))) return DosError::LockViolation;
  if (!inside && out.size() < kReadAheadBytes) {
    // One host read for many small DOS reads; what lies past the end simply is not there (a
    // short read of a file is its end).
    uint8_t* room = ahead.Fill(kReadAheadBytes);
    size_t have = 0;
    // The loop repeats for an interrupted call alone; a successful read ends it, whether full or
    // short.
    while (have < kReadAheadBytes) {
      ssize_t n = host_.Pread(f->fd, room + have, kReadAheadBytes - have, static_cast<off_t>(f->position) + static_cast<off_t>(have));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return DosErrorFromErrno(errno);
      have += static_cast<size_t>(n);
      if (n == 0 || have < kReadAheadBytes) break;
    }
    ahead.set_size(have);
    f->read_ahead_at = f->position;
    inside = true;
  }
  size_t got = 0;
  if (inside) {
    size_t from = f->position - f->read_ahead_at;
    // After a refill at the position `from` is 0, and the count is the smaller of the request and
    // what is there: 200 bytes asked with 30 left in the file give 30. At the end of the file it
    // is 0, which is success in DOS.
    got = std::min(out.size(), ahead.size() - std::min(from, ahead.size()));
    ahead_bytes = ahead.data() + std::min(from, ahead.size());
  } else {
    while (got < out.size()) {
      ssize_t n = host_.Pread(f->fd, out.data() + got, out.size() - got, static_cast<off_t>(f->position) + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return DosErrorFromErrno(errno);
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
  }
  count = static_cast<uint16_t>(got);
  f->position += count;
  return DosError::None;
}

// Most writes just add to the handle's buffer, so a host failure may show up in a later call
// through deferred_error. `count` stays 0 on the early returns.
DosError DosFileSystem::Write(uint16_t handle, std::span<const uint8_t> in, uint16_t& count) {
  count = 0;
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  if (!f->CanWrite()) return DosError::AccessDenied;
  if (f->device != DeviceKind::None) return DeviceWrite(*f, in, count);
  if (DosError e = CheckDrive(f->drive, true); e != DosError::None) return e;
  if (f->deferred_error != DosError::None) return std::exchange(f->deferred_error, DosError::None);
  if (LockConflict(*f, f->position, static_cast<uint32_t>(in.size()))) return DosError::LockViolation;
  DiskFaults& faults = faults_[f->drive];
  // Drops the read-ahead of this file before the new bytes are buffered; ReadFile relies on this
  // when it skips the flush for a read inside its buffer.
  DropReadAhead(f->host_device, f->inode);
  if (in.empty()) {
    // A write of nothing sets the file's size to the position, as on DOS.
    Flush(*f);
    if (faults.quota_free_bytes) {
      if (f->position > f->size) {
        uint64_t growth = f->position - f->size;
        if (growth > *faults.quota_free_bytes) return DosError::None;
        *faults.quota_free_bytes -= growth;
      } else {
        *faults.quota_free_bytes += f->size - f->position;
      }
    }
    if (host_.Ftruncate(f->fd, f->position) != 0) return DosErrorFromErrno(errno);
    f->size = f->position;
    f->written = true;
    return DosError::None;
  }
  size_t n = in.size();
  // Taken in 64 bits, because a position near 4 GB plus the length would wrap in 32. Overwriting
  // bytes within the file's size costs no free space.
  uint64_t end = uint64_t{f->position} + n;
  if (faults.quota_free_bytes && end > f->size) {
    // A full disk takes what fits and reports the shorter count, as DOS does.
    uint64_t growth = end - f->size;
    if (growth > *faults.quota_free_bytes) {
      n -= static_cast<size_t>(growth - *faults.quota_free_bytes);
      growth = *faults.quota_free_bytes;
    }
    *faults.quota_free_bytes -= growth;
  }
  // A full disk is not an error in DOS: the call succeeds, and the program sees it from the count
  // of 0.
  if (n == 0) return DosError::None;
  // The buffer holds one unbroken run. With 50 bytes pending at 100, a write at 150 joins them,
  // while one at 200 has them flushed first and starts a new run.
  if (!f->pending.empty() && f->pending_at + f->pending.size() != f->position) Flush(*f);
  if (f->pending.empty()) f->pending_at = f->position;
  f->pending.insert(f->pending.end(), in.begin(), in.begin() + static_cast<ptrdiff_t>(n));
  if (f->pending.size() >= kWriteBufferBytes) Flush(*f);
  count = static_cast<uint16_t>(n);
  f->position += count;
  // The size follows the buffered bytes, ahead of the host file, so that the free-space sums count
  // them once.
  f->size = std::max<uint64_t>(f->size, f->position);
  f->written = true;
  return DosError::None;
}

// For a device the call succeeds with position 0. Moving past the end is allowed and does not
// change the file; a later write decides its size.
DosError DosFileSystem::Seek(uint16_t handle, uint8_t whence, int32_t offset, uint32_t& position) {
  position = 0;
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  if (whence > 2) return DosError::InvalidFunction;
  if (f->device != DeviceKind::None) return DosError::None;
  Flush(*f);
  int64_t base = 0;
  if (whence == 1) base = f->position;
  if (whence == 2) {
    // Other handles may hold buffered writes that lengthen the file. They must reach the host
    // before Fstat, or the end would be too low. If Fstat fails, the size known to this handle is
    // used.
    FlushInode(f->host_device, f->inode);
    struct stat st {};
    if (host_.Fstat(f->fd, st) == 0) f->size = static_cast<uint64_t>(st.st_size);
    base = static_cast<int64_t>(f->size);
  }
  // DOS keeps the pointer as 32 bits: a move before the start wraps round.
  f->position = static_cast<uint32_t>(base + offset);
  position = f->position;
  return DosError::None;
}

DosError DosFileSystem::Commit(uint16_t handle) {
  OpenFile* f = Find(handle);
  if (!f) return DosError::InvalidHandle;
  if (f->device != DeviceKind::None) return DosError::None;
  Flush(*f);
  // Reports a failure from this flush or an earlier one and clears it, so Close does not report it
  // again.
  return std::exchange(f->deferred_error, DosError::None);
}

}  // namespace platform
