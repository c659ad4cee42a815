// The outside programs of the real editor on a pty, and the stand-in compiler that they compile
// with: it writes NAME.PPE beside NAME.PPS and prints one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_files.h"
#include "tests/support/host_process.h"
#include "tests/support/stand_in_compiler.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;

TEST(StandInCompiler, WritesPpeBesideSourceAndPrintsOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    const char* ppe;
    const char* line;
  };
  const Case cases[] = {
      {"HELLO.PPS", {}, "HELLO.PPE", "Compiled HELLO.PPS to HELLO.PPE\n"},
      {"hello.pps", {"/X", "/Y"}, "hello.PPE", "Compiled hello.pps to hello.PPE with /X /Y\n"},
      {"NOEXT", {}, "NOEXT.PPE", "Compiled NOEXT to NOEXT.PPE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string compiler = testing_support::CopyStandInCompiler(dir.path());
    WriteHostFile(dir.path() + "/" + c.name, "PRINTLN \"HI\"\r\n");
    std::vector<std::string> argv{compiler, dir.path() + "/" + c.name};
    argv.insert(argv.end(), c.switches.begin(), c.switches.end());
    const testing_support::ProcessRun run = testing_support::RunProcess(argv);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, c.line);
    EXPECT_EQ(ReadHostFile(dir.path() + "/" + c.ppe), "PPE compiled from " + std::string(c.name) + "\r\nPRINTLN \"HI\"\r\n");
  }
}

TEST(StandInCompiler, MissingSourceFailsWithItsLine) {
  testing_support::TempDir dir;
  const testing_support::ProcessRun run =
      testing_support::RunProcess({testing_support::StandInCompilerPath(), dir.path() + "/GONE.PPS"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, "Stand-in compiler: cannot read " + dir.path() + "/GONE.PPS\n");
  EXPECT_FALSE(fs::exists(dir.path() + "/GONE.PPE"));
}

}  // namespace
