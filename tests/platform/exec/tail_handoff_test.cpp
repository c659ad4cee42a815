// The command tail handed to a child of ours through the environment: taken only by the program
// it names, however the parent spelled that program's path, and never left for what follows.
#include "platform/exec/tail_handoff.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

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
  const Case cases[] = {
      {"the same path", own, true},
      {"a path through a link to the program's directory", dir.path() + "/LINK/PROG.EXE", true},
      {"a path with a dot and a double slash", dir.path() + "/REAL/.//PROG.EXE", true},
      {"another program", dir.path() + "/REAL/OTHER.EXE", false},
      {"another program through the link", dir.path() + "/LINK/OTHER.EXE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::setenv(kTailEntryName, TailEntryValue(c.target, "  /NP:X.PRJ  two").c_str(), 1), 0);
    auto tail = TakeHandedTail(own);
    EXPECT_EQ(tail.has_value(), c.taken);
    if (c.taken && tail) {
      EXPECT_EQ(*tail, "  /NP:X.PRJ  two");
    }
    EXPECT_EQ(std::getenv(kTailEntryName), nullptr);
  }
}

}  // namespace
}  // namespace platform
