// DOS file, directory and device services over the Linux file system. Each interrupt 21h
// function unpacks its registers and calls a typed operation that returns a DOS outcome; the
// typed operations are public so that other parts of the platform (load-and-execute, the
// presenter) and tests can use them without building registers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/filesystem/directory_search.h"
#include "platform/filesystem/drive_map.h"
#include "platform/filesystem/file_attributes.h"
#include "platform/filesystem/host_files.h"
#include "platform/filesystem/open_file.h"
#include "platform/machine/far_pointer.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;

class DosFileSystem {
 public:
  explicit DosFileSystem(Machine& machine);
  ~DosFileSystem();
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

  // Path mapping by the profile's drive map. DosToHostPath resolves every component (the last
  // one may be missing: it is then spelled as given); nullopt when the path cannot be resolved.
  // HostToDosPath gives the upper-case DOS form, nullopt when no drive holds the host path.
  std::optional<std::string> DosToHostPath(std::string_view dos) { return drives_.DosToHostPath(dos); }
  std::optional<std::string> HostToDosPath(std::string_view host) const {
    return drives_.HostToDosPath(host);
  }
  DriveMap& drives() { return drives_; }

  // Typed handle operations; the interrupt 21h functions call them.
  DosError Create(std::string_view dos_name, uint16_t attributes, uint16_t& handle);
  DosError Open(std::string_view dos_name, uint8_t open_byte, uint16_t& handle);
  DosError Close(uint16_t handle);
  DosError Read(uint16_t handle, std::span<uint8_t> out, uint16_t& count);
  DosError Write(uint16_t handle, std::span<const uint8_t> in, uint16_t& count);
  // whence: 0 from the start, 1 from the current position, 2 from the end.
  DosError Seek(uint16_t handle, uint8_t whence, int32_t offset, uint32_t& position);
  DosError Delete(std::string_view dos_name);
  DosError Rename(std::string_view old_name, std::string_view new_name);
  DosError Commit(uint16_t handle);
  DosError GetAttributes(std::string_view dos_name, uint16_t& attributes);
  DosError SetAttributes(std::string_view dos_name, uint16_t attributes);
  DosError GetFileTime(uint16_t handle, uint16_t& time, uint16_t& date);
  DosError SetFileTime(uint16_t handle, uint16_t time, uint16_t date);
  DosError Lock(uint16_t handle, uint32_t offset, uint32_t length);
  DosError Unlock(uint16_t handle, uint32_t offset, uint32_t length);
  DosError MakeDirectory(std::string_view dos_name);
  DosError RemoveDirectory(std::string_view dos_name);
  DosError ChangeDirectory(std::string_view dos_name);
  // drive: 0 = current, 1 = A.
  DosError CurrentDirectory(uint8_t drive, std::string& path);
  bool IsOpen(uint16_t handle) const { return Find(handle) != nullptr; }

  // Writes every buffered handle write to the host; at exit and before a child runs.
  void FlushAll();
  // Listings and read-ahead bytes are kept between calls; after a child has run (it may have
  // changed files), forget them.
  void ForgetListings();

  // Calls to the host that these services made since the machine was built, all or one kind.
  uint64_t host_calls() const { return host_.calls(); }
  uint64_t host_calls(HostCall kind) const { return host_.calls(kind); }

  // Faults for tests, per drive (0 = A).
  DiskFaults& faults(uint8_t drive) { return faults_[drive]; }
  // Volume labels are kept by the machine; a drive has none until one is set.
  void SetVolumeLabel(uint8_t drive, std::string label) { labels_[drive] = std::move(label); }

  // The disk transfer area: the program's prefix at 80h until a program sets its own.
  FarPtr dta() const;
  void SetDta(FarPtr address) { dta_ = address; }

 private:
  void RegisterHandleServices();
  void RegisterNameServices();
  void RegisterDirectoryServices();
  void RegisterSearchServices();
  void RegisterDeviceServices();

  OpenFile* Find(uint16_t handle) const;
  // Read, but bytes served from the handle's read-ahead are left there: ahead_bytes points at
  // them (valid until the next call on the file), else they are in out.
  DosError ReadFile(uint16_t handle, std::span<uint8_t> out, uint16_t& count, const uint8_t*& ahead_bytes);
  DosError OpenResolved(const HostPath& path, DeviceKind device, uint8_t open_byte, bool create,
                        uint16_t attributes, uint16_t& handle);
  DosError SharingAllows(const OpenFile& candidate) const;
  // Host descriptors of closed files are kept a little while: a program that creates a file,
  // closes it and opens it again (or appends to one file again and again) then reopens the file
  // it had, once a stat in the opening call has shown the same file under the name.
  void Park(OpenFile& f);
  int Unpark(const std::string& host, const struct stat& st, Access access);
  void DropParked(dev_t device, ino_t inode);
  void CloseParked();
  DosError Flush(OpenFile& f);
  void FlushInode(dev_t device, ino_t inode);
  // Every handle's read-ahead of a file that is being changed.
  void DropReadAhead(dev_t device, ino_t inode);
  bool LockConflict(const OpenFile& f, uint32_t offset, uint32_t length) const;
  DosError DeviceRead(OpenFile& f, std::span<uint8_t> out, uint16_t& count);
  DosError DeviceWrite(OpenFile& f, std::span<const uint8_t> in, uint16_t& count);

  // Injected drive faults: raise the critical-error interrupt as DOS does and give the error
  // the failed call returns; None when the drive answers.
  DosError CheckDrive(uint8_t drive, bool writing);
  // Resolves a name and checks its drive; device names come back in `device`.
  DosError ResolveName(std::string_view dos_name, bool writing, HostPath& path, DeviceKind& device);

  DosError FindFirst(std::string_view name_pattern, uint16_t attributes);
  DosError FindNext();
  bool StartSearch(std::string_view name_pattern, uint8_t mask, Search& search, DosError& error);
  bool NextEntry(Search& search, FoundEntry& entry);
  void WriteFoundEntry(const FoundEntry& entry);
  bool FcbFindFirst(FarPtr fcb);
  bool FcbFindNext();

  std::string ReadName(FarPtr at) const;

  Machine& machine_;
  HostFiles host_;
  DriveMap drives_;
  FileAttributes attributes_;
  DirectorySearches searches_;
  std::vector<std::unique_ptr<OpenFile>> handles_;
  struct ParkedFile {
    int fd;
    std::string host;
    dev_t device;
    ino_t inode;
    Access access;
  };
  std::vector<ParkedFile> parked_;
  struct LockRange {
    const OpenFile* owner;
    uint32_t offset;
    uint32_t length;
  };
  std::vector<LockRange> locks_;
  std::array<DiskFaults, 26> faults_{};
  std::map<uint8_t, std::string> labels_;
  std::optional<FarPtr> dta_;
  uint32_t fcb_search_ = 0;
  bool fcb_extended_ = false;
  std::string console_input_;
  std::vector<uint8_t> scratch_;
};

}  // namespace platform
