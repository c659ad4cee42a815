// A headless machine with drive C: on a temporary directory and the library on it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "util/lib/library.h"

namespace util {

// Gives each test its own temporary directory as drive C:, a machine that uses it and a library
// bound to that machine. The members depend on each other in the order they are declared, so that
// order must stay: destruction runs backwards and the directory goes last.
class FilesFixture : public ::testing::Test {
 protected:
  using Tweak = void (*)(platform::MachineProfile&);
  // Static because it runs while the machine is still being constructed; a null tweak leaves the
  // test profile unchanged.
  static platform::MachineProfile Profile(const std::string& c_dir, Tweak tweak) {
    platform::MachineProfile p = testing_support::TestProfile(c_dir);
    if (tweak) tweak(p);
    return p;
  }
  explicit FilesFixture(Tweak tweak = nullptr) : machine(Profile(dir.path(), tweak)), lib(machine) {}

  testing_support::TempDir dir;
  platform::Machine machine;
  Library lib;

  platform::DosFileSystem& fs() { return machine.files(); }
  std::string Host(const std::string& rel) const { return dir.path() + "/" + rel; }
  bool HostExists(const std::string& rel) const { return std::filesystem::exists(Host(rel)); }
  void MakeReadOnly(const std::string& rel) const { chmod(Host(rel).c_str(), 0444); }
};

}  // namespace util
