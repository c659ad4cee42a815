// The command tail handed to a child of ours through the environment: taken only by the program
// it names, however the parent spelled that program's path, and never left for what follows.
#include "platform/exec/tail_handoff.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/filesystem/drive_map.h"
#include "platform/filesystem/host_files.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// The parent's side writes the entry with TailEntryValue and the child's side reads it with
// TakeHandedTail. Both run in this one process, so the effect on the environment can be checked
// directly.
TEST(TailHandoff, TheNamedProgramTakesTheTailByteForByteAndTheEntryGoes) {
  testing_support::TempDir dir;
  const std::string own = dir.Write("REAL/PROG.EXE", "");
  dir.Write("REAL/OTHER.EXE", "");
  ASSERT_EQ(::symlink((dir.path() + "/REAL").c_str(), (dir.path() + "/LINK").c_str()), 0);
  struct Case {
    const char* name;
    std::string target;  // the path the parent named
    bool taken;
  };
  // Comparing the paths as text would reject the second and third case, although they lead to the
  // same file.
  const Case cases[] = {
      {"the same path", own, true},
      {"a path through a link to the program's directory", dir.path() + "/LINK/PROG.EXE", true},
      {"a path with a dot and a double slash", dir.path() + "/REAL/.//PROG.EXE", true},
      {"another program", dir.path() + "/REAL/OTHER.EXE", false},
      {"another program through the link", dir.path() + "/LINK/OTHER.EXE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The entry is written anew for each case because taking the tail removes it.
    ASSERT_EQ(::setenv(kTailEntryName, TailEntryValue(c.target, "  /NP:X.PRJ  two").c_str(), 1), 0);
    auto tail = TakeHandedTail(own);
    EXPECT_EQ(tail.has_value(), c.taken);
    if (c.taken && tail) {
      EXPECT_EQ(*tail, "  /NP:X.PRJ  two");
    }
    // The entry goes even when it named another program, or programs started later would inherit
    // it.
    EXPECT_EQ(std::getenv(kTailEntryName), nullptr);
  }
}

TEST(TailFromArguments, HostPathsBecomeDosPathsAlsoForFilesThatDoNotExistYet) {
  testing_support::TempDir dir;
  dir.Write("WORK/MAIN.TPS", "");
  dir.Write("OLD.TPS", "");
  HostFiles host;
  // The drive's root is given with its links resolved, while the words below use the directory's
  // path as the test got it.
  const DriveMap drives({{'C', std::filesystem::canonical(dir.path()).string()}}, host);
  // Relative words are resolved from here, the root of drive C.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  struct Case {
    const char* name;
    std::string word;
    std::string expected;
  };
  // A bare word becomes a path only if such a file exists: OLD.TPS does, FRESH could be any word.
  // Switches begin with a slash like absolute host paths, yet must come through unchanged.
  const Case cases[] = {
      {"an existing file by its absolute path", dir.path() + "/WORK/MAIN.TPS", "C:\\WORK\\MAIN.TPS"},
      {"an existing file by a bare name", "OLD.TPS", "C:\\OLD.TPS"},
      {"a new file by its absolute path", dir.path() + "/WORK/new.tps", "C:\\WORK\\NEW.TPS"},
      {"a new file in a new directory", dir.path() + "/NEWDIR/X.TPS", "C:\\NEWDIR\\X.TPS"},
      {"a new file by a relative path", "WORK/../WORK/N.TPS", "C:\\WORK\\N.TPS"},
      {"an existing directory", dir.path() + "/WORK", "C:\\WORK"},
      {"a bare name that does not exist", "FRESH", "FRESH"},
      {"a DOS switch", "/A:MAIN.TPS", "/A:MAIN.TPS"},
      {"a switch with a path after it", "/NP:C:/X.PRJ", "/NP:C:/X.PRJ"},
      {"a DOS path with a drive", "C:/WORK/MAIN.TPS", "C:/WORK/MAIN.TPS"},
      {"outside every drive", "/", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // argv needs writable characters, so the words are copied into local strings. Argument 0 is
    // the program and does not show up in the tail.
    std::string program = "PROG", word = c.word;
    char* argv[] = {program.data(), word.data(), nullptr};
    EXPECT_EQ(TailFromArguments(drives, 2, argv), c.expected);
  }
  // The process leaves the temporary directory before that directory is removed.
  ASSERT_EQ(::chdir("/"), 0);
}

}  // namespace
}  // namespace platform
