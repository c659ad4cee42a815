// Services on names: delete (41h), rename (56h) and file attributes (43h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/cp437.h"
#include "platform/filesystem/directory_search.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/filesystem/errno_table.h"
#include "platform/machine/machine.h"

namespace platform {

// Connects the DOS calls that work on names to the host's files. The handlers take names and
// values from the registers, pass them to the methods below and turn the returned DosError into a
// failed or successful call. Those methods resolve a name to a host path first, then refuse what
// DOS would not allow, and only then touch the host. Delete and Rename tell the directory cache
// about a change after the host has made it, so a failed call leaves the cache as it was.
void DosFileSystem::RegisterNameServices() {
  DosKernel& dos = machine_.dos();
  dos.Provide(0x41, [this](Registers& r) {
    DosError e = Delete(ReadName({r.ds, r.dx}));
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x56, [this](Registers& r) {
    DosError e = Rename(ReadName({r.ds, r.dx}), ReadName({r.es, r.di}));
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
  dos.Provide(0x43, [this](Registers& r) {
    std::string name = ReadName({r.ds, r.dx});
    // Stands as the answer for any AL other than 0 or 1.
    DosError e = DosError::InvalidFunction;
    if (r.al() == 0) {
      uint16_t attributes = 0;
      e = GetAttributes(name, attributes);
      // CX keeps the caller's value when the call fails.
      if (e == DosError::None) r.cx = attributes;
    } else if (r.al() == 1) {
      e = SetAttributes(name, r.cx);
    }
    if (e != DosError::None) return DosKernel::Fail(r, e);
    DosKernel::Succeed(r);
  });
}

DosError DosFileSystem::Delete(std::string_view dos_name) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, true, path, device); e != DosError::None) return e;
  if (device != DeviceKind::None) return DosError::AccessDenied;
  if (!path.exists || HasWildcards(dos_name)) return DosError::FileNotFound;
  // The entry itself: a symbolic link is removed as a link, never followed.
  struct stat st {};
  if (host_.Lstat(path.host, st) != 0) return DosErrorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return DosError::AccessDenied;
  // The host's unlink looks at the directory's permissions, not the file's, so a read-only file
  // has to be refused here: mode 0444 has no write bit and is denied, 0644 passes. A link's own
  // mode says nothing about this, so links are exempt.
  if (!S_ISLNK(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return DosError::AccessDenied;
  // Open files are matched by device and inode, not by path, so a file opened through another hard
  // link also blocks the delete.
  if (machine_.profile().share_installed) {
    for (const auto& f : handles_)
      if (f && f->device == DeviceKind::None && f->host_device == st.st_dev && f->inode == st.st_ino)
        return DosError::SharingViolation;
  }
  if (host_.Unlink(path.host) != 0) return DosErrorFromErrno(errno);
  DropParked(st.st_dev, st.st_ino);
  drives_.cache().Removed(path.host_dir, path.host_name);
  // The link count was read before the unlink, so 1 means the last name is gone. With 2, another
  // name still holds the data, and neither its attributes nor its space may be released.
  if (st.st_nlink <= 1) {
    attributes_.Forget(st);
    DiskFaults& faults = faults_[path.drive];
    if (faults.quota_free_bytes && S_ISREG(st.st_mode))
      *faults.quota_free_bytes += static_cast<uint64_t>(st.st_size);
  }
  return DosError::None;
}

DosError DosFileSystem::Rename(std::string_view old_name, std::string_view new_name) {
  HostPath from, to;
  DeviceKind from_device, to_device;
  if (DosError e = ResolveName(old_name, true, from, from_device); e != DosError::None) return e;
  if (DosError e = ResolveName(new_name, true, to, to_device); e != DosError::None) return e;
  if (from_device != DeviceKind::None || to_device != DeviceKind::None) return DosError::AccessDenied;
  if (HasWildcards(old_name) || HasWildcards(new_name)) return DosError::FileNotFound;
  if (!from.exists) return DosError::FileNotFound;
  if (from.drive != to.drive) return DosError::NotSameDevice;
  if (from.is_root || to.is_root) return DosError::AccessDenied;
  // DOS refuses a target that exists, also one that differs only in case; renaming a name to
  // another spelling of itself changes its case.
  bool same_entry = to.exists && to.host == from.host;
  if (to.exists && !same_entry) return DosError::AccessDenied;
  // For an existing entry this holds the spelling on the host, not the one just asked for.
  std::string target = to.host;
  // With readme.txt on the host, renaming README.TXT to Readme.txt resolves both names to the same
  // entry; the target then takes its last component from the new name as typed.
  if (same_entry) {
    DosPath spelled;
    drives_.Parse(new_name, spelled);
    target = JoinHost(to.host_dir, Cp437ToUtf8(spelled.components.back()));
  }
  // The spelling is already right; a no-replace rename onto itself would fail with EEXIST.
  if (target == from.host) return DosError::None;
  if (host_.RenameNoReplace(from.host, target) != 0) {
    // A file system without RENAME_NOREPLACE (a network one) answers EINVAL: a target that is
    // still missing is renamed to plainly there.
    struct stat taken {};
    // The order matters: errno is tested before another host call can change it, and the plain
    // rename, which would overwrite a target, runs only once Lstat finds none. Lstat also sees a
    // dangling link as taken.
    if (errno != EINVAL || host_.Lstat(target, taken) == 0 || host_.Rename(from.host, target) != 0)
      return DosErrorFromErrno(errno);
  }
  drives_.cache().Removed(from.host_dir, from.host_name);
  // The cache gets the name after the last slash, which for a case change is the new spelling.
  drives_.cache().Added(to.host_dir, target.substr(target.rfind('/') + 1));
  return DosError::None;
}

DosError DosFileSystem::GetAttributes(std::string_view dos_name, uint16_t& attributes) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, false, path, device); e != DosError::None) return e;
  if (device != DeviceKind::None) return DosError::FileNotFound;
  if (!path.exists) return path.is_root ? DosError::PathNotFound : DosError::FileNotFound;
  struct stat st {};
  // A stat already taken while resolving saves a host call.
  if (path.st) st = *path.st;
  else if (host_.Stat(path.host, st) != 0) return DosErrorFromErrno(errno);
  attributes = attributes_.Get(path.host, st);
  return DosError::None;
}

DosError DosFileSystem::SetAttributes(std::string_view dos_name, uint16_t attributes) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, true, path, device); e != DosError::None) return e;
  if (device != DeviceKind::None) return DosError::FileNotFound;
  if (!path.exists) return DosError::FileNotFound;
  struct stat st {};
  if (path.st) st = *path.st;
  else if (host_.Stat(path.host, st) != 0) return DosErrorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) {
    // A directory keeps its directory bit; only the other bits may change.
    attributes &= static_cast<uint16_t>(~Bit(DosAttribute::Directory));
  }
  // Tested on the full 16 bits before narrowing: 0120h is refused rather than cut down to 20h.
  if (attributes > 0xFF) return DosError::AccessDenied;
  return attributes_.Set(path.host, static_cast<uint8_t>(attributes));
}

}  // namespace platform
