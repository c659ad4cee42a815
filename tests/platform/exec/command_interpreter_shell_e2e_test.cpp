// The real COMMAND.COM without a tail becomes the user's shell of the Bourne family: its start-up
// text arrives, EXIT in any case ends the shell with its code, and nothing of the start-up is left
// open in the shell or behind it in a directory. The shell starts without a PATH, so a start-up
// that needed a program of its own (seen on the screen as a child of the shell) could not work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_process.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(CommandInterpreterShell, EveryShellGetsItsStartUpTextAndLeavesNothingBehind) {
  for (const char* shell : {"/bin/bash", "/bin/sh"}) {
    SCOPED_TRACE(shell);
    if (!std::filesystem::exists(shell)) continue;
    testing_support::TempDir home;
    testing_support::TempDir tmp;
    const std::string commands =
        "printf '%s\\n' 'PATH=/usr/bin:/bin; ls -l /proc/$$/fd | grep -c tarn-shell' 'eXiT 7'";
    const std::string run = commands + " | env PATH=/nonexistent HOME='" + home.path() + "' TMPDIR='" +
                            tmp.path() + "' SHELL=" + shell + " '" + COMMAND_COM_PATH + "' 2>/dev/null";
    testing_support::ProcessRun r = testing_support::RunProcess({"sh", "-c", run});
    EXPECT_EQ(r.exit_status, 7) << r.output;
    EXPECT_EQ(r.output, "0\n");
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
  }
}

}  // namespace
