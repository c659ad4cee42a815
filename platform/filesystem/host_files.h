// The file system's calls to the host, each counted, so that a benchmark can tell how many host
// calls a DOS call costs underneath. Results and errno are the host's own.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

class HostFiles {
 public:
  int Stat(const std::string& path, struct stat& st);
  int Lstat(const std::string& path, struct stat& st);
  int Fstat(int fd, struct stat& st);
  int Open(const std::string& path, int flags, mode_t mode = 0666);
  int Close(int fd);
  ssize_t Pread(int fd, void* out, size_t count, off_t at);
  ssize_t Pwrite(int fd, const void* in, size_t count, off_t at);
  int Ftruncate(int fd, off_t size);
  int Futimens(int fd, const struct timespec times[2]);
  ssize_t GetXattr(const std::string& path, const char* name, void* value, size_t size);
  int SetXattr(const std::string& path, const char* name, const void* value, size_t size);
  int RemoveXattr(const std::string& path, const char* name);
  int Chmod(const std::string& path, mode_t mode);
  int Unlink(const std::string& path);
  // Renames without replacing an existing target where the file system can.
  int RenameNoReplace(const std::string& from, const std::string& to);
  int Rename(const std::string& from, const std::string& to);
  int Mkdir(const std::string& path);
  int Rmdir(const std::string& path);
  int Statvfs(const std::string& path, struct statvfs& vfs);
  // A directory read counts as one call however many entries it returns.
  DIR* OpenDir(const std::string& path);
  void CloseDir(DIR* d);

  // Host calls made since the machine was built.
  uint64_t calls() const { return calls_; }

 private:
  uint64_t calls_ = 0;
};

}  // namespace platform
