// Counted host calls.
#include "platform/filesystem/host_files.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

// Puts a counter in front of the host's file calls. Apart from closing a directory, each method
// first adds one to the tally of its kind and then makes a single host call, so failed calls count
// as well. No other call runs after the host's, which leaves errno intact for the caller to read.
// The tallies are the only state.
int HostFiles::Stat(const std::string& path, struct stat& st) {
  Count(HostCall::Stat);
  return stat(path.c_str(), &st);
}

int HostFiles::Lstat(const std::string& path, struct stat& st) {
  Count(HostCall::Lstat);
  return lstat(path.c_str(), &st);
}

int HostFiles::Fstat(int fd, struct stat& st) {
  Count(HostCall::Fstat);
  return fstat(fd, &st);
}

int HostFiles::Open(const std::string& path, int flags, mode_t mode) {
  Count(HostCall::Open);
  return open(path.c_str(), flags, mode);
}

int HostFiles::Close(int fd) {
  Count(HostCall::Close);
  return close(fd);
}

ssize_t HostFiles::Pread(int fd, void* out, size_t count, off_t at) {
  // An explicit offset leaves the descriptor's own file position alone; fewer bytes than asked for
  // may come back.
  Count(HostCall::Read);
  return pread(fd, out, count, at);
}

ssize_t HostFiles::Pwrite(int fd, const void* in, size_t count, off_t at) {
  Count(HostCall::Write);
  return pwrite(fd, in, count, at);
}

int HostFiles::Ftruncate(int fd, off_t size) {
  Count(HostCall::Other);
  return ftruncate(fd, size);
}

int HostFiles::Futimens(int fd, const struct timespec times[2]) {
  Count(HostCall::Other);
  return futimens(fd, times);
}

ssize_t HostFiles::GetXattr(const std::string& path, const char* name, void* value, size_t size) {
  Count(HostCall::Attribute);
  // A size of 0 asks only for the length of the value.
  return getxattr(path.c_str(), name, value, size);
}

int HostFiles::SetXattr(const std::string& path, const char* name, const void* value, size_t size) {
  Count(HostCall::Attribute);
  // Flags of 0 create the attribute or replace an existing one.
  return setxattr(path.c_str(), name, value, size, 0);
}

int HostFiles::RemoveXattr(const std::string& path, const char* name) {
  Count(HostCall::Attribute);
  return removexattr(path.c_str(), name);
}

int HostFiles::Chmod(const std::string& path, mode_t mode) {
  Count(HostCall::Other);
  return chmod(path.c_str(), mode);
}

int HostFiles::Unlink(const std::string& path) {
  Count(HostCall::Other);
  return unlink(path.c_str());
}

int HostFiles::RenameNoReplace(const std::string& from, const std::string& to) {
  Count(HostCall::Other);
  // RENAME_NOREPLACE makes the host check and rename in one step, failing with EEXIST if the
  // target is there.
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int HostFiles::Rename(const std::string& from, const std::string& to) {
  Count(HostCall::Other);
  return rename(from.c_str(), to.c_str());
}

int HostFiles::Mkdir(const std::string& path) {
  Count(HostCall::Other);
  // The process umask still takes bits away from 0777.
  return mkdir(path.c_str(), 0777);
}

int HostFiles::Rmdir(const std::string& path) {
  Count(HostCall::Other);
  return rmdir(path.c_str());
}

int HostFiles::Statvfs(const std::string& path, struct statvfs& vfs) {
  Count(HostCall::Other);
  return statvfs(path.c_str(), &vfs);
}

DIR* HostFiles::OpenDir(const std::string& path) {
  Count(HostCall::DirectoryRead);
  return opendir(path.c_str());
}

// Not counted, so totals leave out directory closes.
void HostFiles::CloseDir(DIR* d) { closedir(d); }

}  // namespace platform
