// Counted host calls.
#include "platform/filesystem/host_files.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

int HostFiles::Stat(const std::string& path, struct stat& st) {
  ++calls_;
  return stat(path.c_str(), &st);
}

int HostFiles::Lstat(const std::string& path, struct stat& st) {
  ++calls_;
  return lstat(path.c_str(), &st);
}

int HostFiles::Fstat(int fd, struct stat& st) {
  ++calls_;
  return fstat(fd, &st);
}

int HostFiles::Open(const std::string& path, int flags, mode_t mode) {
  ++calls_;
  return open(path.c_str(), flags, mode);
}

int HostFiles::Close(int fd) {
  ++calls_;
  return close(fd);
}

ssize_t HostFiles::Pread(int fd, void* out, size_t count, off_t at) {
  ++calls_;
  return pread(fd, out, count, at);
}

ssize_t HostFiles::Pwrite(int fd, const void* in, size_t count, off_t at) {
  ++calls_;
  return pwrite(fd, in, count, at);
}

int HostFiles::Ftruncate(int fd, off_t size) {
  ++calls_;
  return ftruncate(fd, size);
}

int HostFiles::Futimens(int fd, const struct timespec times[2]) {
  ++calls_;
  return futimens(fd, times);
}

ssize_t HostFiles::GetXattr(const std::string& path, const char* name, void* value, size_t size) {
  ++calls_;
  return getxattr(path.c_str(), name, value, size);
}

int HostFiles::SetXattr(const std::string& path, const char* name, const void* value, size_t size) {
  ++calls_;
  return setxattr(path.c_str(), name, value, size, 0);
}

int HostFiles::RemoveXattr(const std::string& path, const char* name) {
  ++calls_;
  return removexattr(path.c_str(), name);
}

int HostFiles::Chmod(const std::string& path, mode_t mode) {
  ++calls_;
  return chmod(path.c_str(), mode);
}

int HostFiles::Unlink(const std::string& path) {
  ++calls_;
  return unlink(path.c_str());
}

int HostFiles::RenameNoReplace(const std::string& from, const std::string& to) {
  ++calls_;
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int HostFiles::Rename(const std::string& from, const std::string& to) {
  ++calls_;
  return rename(from.c_str(), to.c_str());
}

int HostFiles::Mkdir(const std::string& path) {
  ++calls_;
  return mkdir(path.c_str(), 0777);
}

int HostFiles::Rmdir(const std::string& path) {
  ++calls_;
  return rmdir(path.c_str());
}

int HostFiles::Statvfs(const std::string& path, struct statvfs& vfs) {
  ++calls_;
  return statvfs(path.c_str(), &vfs);
}

DIR* HostFiles::OpenDir(const std::string& path) {
  ++calls_;
  return opendir(path.c_str());
}

void HostFiles::CloseDir(DIR* d) { closedir(d); }

}  // namespace platform
