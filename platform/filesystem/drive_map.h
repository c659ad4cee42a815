// DOS drives on host directories: the drive map, the current drive and directories, and DOS
// paths resolved component by component through the directory cache (exact match, then the first
// case-insensitive one in name order, then a short alias; trailing blanks of names dropped). A
// directory once resolved is kept by its DOS spelling and proved again by one host call.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/filesystem/directory_cache.h"
#include "platform/filesystem/host_files.h"

namespace platform {

// A DOS path taken apart: the drive (0 = A) and its components from the drive's root, with "."
// and ".." already applied. The components are DOS bytes as the program wrote them.
struct DosPath {
  uint8_t drive = 0;
  std::vector<std::string> components;
  bool trailing_separator = false;
  // The host names of the leading components that come from the current directory: DOS bytes
  // cannot spell every host name, so these are not looked up again by their DOS form.
  std::vector<std::string> current_host;
};

// A DOS path resolved onto the host.
struct HostPath {
  uint8_t drive = 0;
  std::string host;       // the whole host path
  std::string host_dir;   // the host directory that holds the last component
  std::string host_name;  // the last component's host name ("" for a drive root)
  bool exists = false;    // whether the last component exists
  bool is_root = false;
  // The host's stat of an existing last component, when the lookup took it (symbolic links
  // followed): taken within the same DOS call, so as fresh as a stat of one's own.
  std::optional<struct stat> st;
};

class DriveMap {
 public:
  DriveMap(const std::map<char, std::string>& drives, HostFiles& host);

  bool DriveExists(uint8_t drive) const { return drive < 26 && !roots_[drive].empty(); }
  const std::string& Root(uint8_t drive) const { return roots_[drive]; }
  uint8_t current_drive() const { return current_drive_; }
  void set_current_drive(uint8_t drive) { current_drive_ = drive; }
  // DOS's count of logical drives: the last mapped letter, and at least E.
  uint8_t LogicalDriveCount() const;

  // The current directory of a drive as host names below its root.
  const std::vector<std::string>& CurrentDirectory(uint8_t drive) const { return cwd_[drive]; }
  void SetCurrentDirectory(uint8_t drive, std::vector<std::string> host_components) {
    cwd_[drive] = std::move(host_components);
  }
  // The current directory in DOS form without drive and leading backslash, upper case.
  std::string CurrentDirectoryText(uint8_t drive) const;

  // Takes a DOS path apart against the current drive and directory. PathNotFound for a drive
  // that is not mapped or an empty path.
  DosError Parse(std::string_view dos, DosPath& out) const;

  // Resolves a parsed path. Every component but the last must be an existing directory
  // (PathNotFound otherwise); the last may be missing (exists false, host_name as spelled).
  DosError Resolve(const DosPath& path, HostPath& out);
  DosError Resolve(std::string_view dos, HostPath& out);

  // The host directory that holds the first `count` components of a parsed path (the drive root
  // for none), from the resolved directories when it is there: `kept` then says that it has not
  // been looked at in this call, and a caller that finds it gone forgets it and asks again.
  DosError ResolveDirectory(const DosPath& path, size_t count, std::string& host_dir, bool& kept);
  void ForgetDirectory(const DosPath& path, size_t count);

  // The host components below the drive root of a resolved directory path.
  std::vector<std::string> HostComponents(const HostPath& path) const;

  std::optional<std::string> DosToHostPath(std::string_view dos);
  std::optional<std::string> HostToDosPath(std::string_view host) const;

  DirectoryCache& cache() { return cache_; }
  // Forgets the listings and the resolved directories (after a child program ran).
  void ForgetAll();

 private:
  // Resolves the last component in host_dir; false when host_dir cannot be listed.
  bool ResolveLast(const DosPath& path, const std::string& host_dir, HostPath& out);
  static std::string DirectoryKey(const DosPath& path, size_t count);

  HostFiles& host_;
  std::array<std::string, 26> roots_{};
  std::array<std::vector<std::string>, 26> cwd_{};
  uint8_t current_drive_ = 2;
  DirectoryCache cache_;
  // DOS spelling of a directory (drive and components) to its host path.
  std::unordered_map<std::string, std::string> resolved_;
};

// Joins a host directory and a name.
std::string JoinHost(const std::string& dir, const std::string& name);

}  // namespace platform
