// The file system's calls to the host, each counted, so that a benchmark can tell how many host
// calls a DOS call costs underneath. Results and errno are the host's own.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>

namespace platform {

// The kinds of host call counted apart, so that a benchmark can say what a DOS call costs.
enum class HostCall : uint8_t {
  Stat,
  Lstat,
  Fstat,
  Open,
  Close,
  Read,
  Write,
  Attribute,  // extended attribute reads, writes and removals
  DirectoryRead,
  Other,  // truncates, times, modes, unlinks, renames, directories made and removed, free space
};
inline constexpr size_t kHostCallKinds = static_cast<size_t>(HostCall::Other) + 1;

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

  // Host calls made since the machine was built, all of them or of one kind.
  uint64_t calls() const { return std::accumulate(calls_.begin(), calls_.end(), uint64_t{0}); }
  uint64_t calls(HostCall kind) const { return calls_[static_cast<size_t>(kind)]; }

 private:
  void Count(HostCall kind) { ++calls_[static_cast<size_t>(kind)]; }
  std::array<uint64_t, kHostCallKinds> calls_{};
};

}  // namespace platform
