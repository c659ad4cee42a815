// Directory and drive services: make (39h), remove (3Ah) and change (3Bh) directory, current
// directory (47h), select disk (0Eh), current disk (19h) and free space (36h).
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/filesystem/errno_table.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// Free space is reported in clusters of this size; the counts are 16-bit, as DOS has them.
constexpr uint16_t kBytesPerSector = 512;
constexpr uint16_t kSectorsPerCluster = 64;
constexpr uint64_t kClusterBytes = uint64_t{kBytesPerSector} * kSectorsPerCluster;

// Rounds down to whole clusters of 32,768 bytes and stops at 65,535 instead of wrapping: 1 GB
// gives 32,768, and anything from just under 2 GB upward gives 65,535.
uint16_t Clusters(uint64_t bytes) {
  return static_cast<uint16_t>(std::min<uint64_t>(bytes / kClusterBytes, 0xFFFF));
}

}  // namespace

void DosFileSystem::RegisterDirectoryServices() {
  DosKernel& dos = machine_.dos();
  // Turns a typed operation on one name into an interrupt handler: the name is read at DS:DX and
  // the outcome goes back through Fail or Succeed. The handler holds its own copy of op, since
  // by_name is gone by the time it runs.
  auto by_name = [this](DosError (DosFileSystem::*op)(std::string_view)) {
    return [this, op](Registers& r) {
      DosError e = (this->*op)(ReadName({r.ds, r.dx}));
      if (e != DosError::None) return DosKernel::Fail(r, e);
      DosKernel::Succeed(r);
    };
  };
  dos.Provide(0x39, by_name(&DosFileSystem::MakeDirectory));
  dos.Provide(0x3A, by_name(&DosFileSystem::RemoveDirectory));
  dos.Provide(0x3B, by_name(&DosFileSystem::ChangeDirectory));
  dos.Provide(0x47, [this](Registers& r) {
    std::string path;
    DosError e = CurrentDirectory(r.dl(), path);
    if (e != DosError::None) return DosKernel::Fail(r, e);
    // The buffer holds 64 bytes: a longer current directory is cut there.
    if (path.size() > 63) path.resize(63);
    machine_.memory().WriteString(FarPtr{r.ds, r.si}.Linear(), path);
    r.ax = 0x0100;
    DosKernel::Succeed(r);
  });
  // DL counts from 0 = A here, unlike 47h and 36h. A drive that does not exist leaves the current
  // one as it was, and AL gives the drive count either way.
  dos.Provide(0x0E, [this](Registers& r) {
    if (drives_.DriveExists(r.dl())) drives_.set_current_drive(r.dl());
    r.set_al(drives_.LogicalDriveCount());
  });
  dos.Provide(0x19, [this](Registers& r) { r.set_al(drives_.current_drive()); });
  dos.Provide(0x36, [this](Registers& r) {
    // DL is 0 for the current drive and 1 for A, while the drive map and the fault table count
    // from 0 = A.
    uint8_t drive = r.dl() == 0 ? drives_.current_drive() : static_cast<uint8_t>(r.dl() - 1);
    struct statvfs vfs {};
    // DriveExists comes first because CheckDrive uses the number as an index into the 26 entries
    // of faults_. Failure is told by AX = FFFFh alone, not through Fail.
    if (!drives_.DriveExists(drive) || CheckDrive(drive, false) != DosError::None ||
        host_.Statvfs(drives_.Root(drive), vfs) != 0) {
      r.ax = 0xFFFF;
      return;
    }
    // f_bavail leaves out blocks reserved for the superuser, and both counts are in units of
    // f_frsize.
    uint64_t free_bytes = uint64_t{vfs.f_bavail} * vfs.f_frsize;
    uint64_t total_bytes = uint64_t{vfs.f_blocks} * vfs.f_frsize;
    if (const auto& quota = faults_[drive].quota_free_bytes) free_bytes = std::min(free_bytes, *quota);
    r.ax = kSectorsPerCluster;
    r.bx = Clusters(free_bytes);
    r.cx = kBytesPerSector;
    // The total is kept from falling below the free count, so a program that takes BX from DX to
    // get the used space cannot go below zero.
    r.dx = std::max(Clusters(total_bytes), r.bx);
  });
}

DosError DosFileSystem::MakeDirectory(std::string_view dos_name) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, true, path, device); e != DosError::None) return e;
  // A missing last component still resolves, with path.exists false, and that is the one case that
  // goes on to Mkdir.
  if (device != DeviceKind::None || path.exists || path.is_root) return DosError::AccessDenied;
  if (host_.Mkdir(path.host) != 0) return DosErrorFromErrno(errno);
  drives_.cache().Added(path.host_dir, path.host_name);
  return DosError::None;
}

DosError DosFileSystem::RemoveDirectory(std::string_view dos_name) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, true, path, device); e != DosError::None) return e;
  if (device != DeviceKind::None) return DosError::AccessDenied;
  if (path.is_root) return DosError::AccessDenied;
  if (!path.exists) return DosError::PathNotFound;
  struct stat st {};
  // Lstat does not follow links, so a symbolic link to a directory is refused here, though
  // ChangeDirectory accepts one when its own Stat decides.
  if (host_.Lstat(path.host, st) != 0 || !S_ISDIR(st.st_mode)) return DosError::PathNotFound;
  // The current directory of a drive cannot be removed.
  std::vector<std::string> components = drives_.HostComponents(path);
  // Only the current directory itself is caught here; a directory above it is not empty, so Rmdir
  // refuses it.
  if (drives_.CurrentDirectory(path.drive) == components) return DosError::CurrentDirectory;
  if (host_.Rmdir(path.host) != 0) return DosErrorFromErrno(errno);
  drives_.cache().Removed(path.host_dir, path.host_name);
  // Two listings are involved: the parent loses the name, and the directory's own listing goes
  // too, as Peek would otherwise still offer it without asking the host.
  drives_.cache().Forget(path.host);
  return DosError::None;
}

DosError DosFileSystem::ChangeDirectory(std::string_view dos_name) {
  HostPath path;
  DeviceKind device;
  if (DosError e = ResolveName(dos_name, false, path, device); e != DosError::None) return e;
  if (device != DeviceKind::None || !path.exists) return DosError::PathNotFound;
  struct stat st {};
  // A stat already taken while the name was resolved is used again, which saves a host call.
  if (path.st) st = *path.st;
  else if (host_.Stat(path.host, st) != 0) return DosError::PathNotFound;
  if (!S_ISDIR(st.st_mode)) return DosError::PathNotFound;
  // This sets the directory of the drive in the name; the current drive stays as it is, as in DOS.
  drives_.SetCurrentDirectory(path.drive, drives_.HostComponents(path));
  return DosError::None;
}

// path is written only on success; on an error the caller's string is left as it was.
DosError DosFileSystem::CurrentDirectory(uint8_t drive, std::string& path) {
  uint8_t d = drive == 0 ? drives_.current_drive() : static_cast<uint8_t>(drive - 1);
  if (!drives_.DriveExists(d)) return DosError::InvalidDrive;
  if (DosError e = CheckDrive(d, false); e != DosError::None) return e;
  path = drives_.CurrentDirectoryText(d);
  return DosError::None;
}

}  // namespace platform
