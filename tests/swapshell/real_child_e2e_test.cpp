// The swapping shell with a real child program on a pseudo-terminal: its screen work through
// the resident handlers, a program of its own, the time-out, and the swap file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/machine/program_exit.h"
#include "tests/swapshell/swap_fixture.h"

namespace swapshell {
namespace {

constexpr const char* kPrompt = "Type EXIT and press Enter to return, or wait 90 seconds.";

std::string ProbeDirectory() {
  std::string p = PROBE_PATH;
  return p.substr(0, p.find_last_of('/'));
}

class RealChildTest : public SwapFixture {
 protected:
  RealChildTest() : SwapFixture(6, {{'D', ProbeDirectory()}}) {
    report = dir.path() + "/report.txt";
    ::setenv("PROBE_REPORT", report.c_str(), 1);
    Enter();
    WriteRow(23, "---- reserved row 23 ----");
    WriteRow(24, kPrompt);
    // What the screen shows at every poll point while the child itself runs.
    machine.AddPollHook([this] {
      if (kernel->depth() < 0) return;
      Snapshot s{kernel->depth(), {}};
      for (int row = 0; row < 25; ++row) s.rows.push_back(Row(row));
      snapshots.push_back(s);
    });
  }
  ~RealChildTest() override { ::unsetenv("PROBE_REPORT"); }

  int16_t Run(const std::string& tail) {
    int16_t code = 0;
    return kernel->SwapExec("D:\\CHILD_PROBE", tail, code) == 0 ? 0 : lib->LibError;
  }
  std::string Report() {
    std::ifstream in(report);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  struct Snapshot {
    int depth;
    std::vector<std::string> rows;
  };
  std::vector<Snapshot> snapshots;
  std::string report;
};

TEST_F(RealChildTest, LinesAndAClearOfTheChildStayAboveTheReservedRows) {
  kernel->SetShellReservedLines(2);
  ASSERT_EQ(Run(" lines 30 sleep 200 clear sleep 200"), 0);
  ASSERT_FALSE(snapshots.empty());
  bool saw_last_line = false;
  for (const Snapshot& s : snapshots) {
    EXPECT_EQ(s.rows[23], "---- reserved row 23 ----");
    EXPECT_EQ(s.rows[24], kPrompt);
    saw_last_line = saw_last_line || s.rows[21] == "line 30";
  }
  EXPECT_TRUE(saw_last_line);
  for (int row = 0; row <= 22; ++row) EXPECT_EQ(snapshots.back().rows[static_cast<size_t>(row)], "") << row;
}

TEST_F(RealChildTest, ProgramOfTheChildGetsTheWholeScreen) {
  kernel->SetShellReservedLines(2);
  ASSERT_EQ(Run(" winsize spawn 300 sleep 200"), 0);
  std::string r = Report();
  EXPECT_NE(r.find("ROWS=23 COLS=80\nROWS=25 COLS=80\n"), std::string::npos) << r;
  bool blank_during = false, back_after = false;
  for (const Snapshot& s : snapshots) {
    if (s.depth == 1) blank_during = blank_during || (s.rows[23].empty() && s.rows[24].empty());
    if (s.depth == 0 && blank_during) back_after = back_after || s.rows[24] == kPrompt;
  }
  EXPECT_TRUE(blank_during);
  EXPECT_TRUE(back_after);
}

TEST_F(RealChildTest, IdleTimeOutTypesExitIntoTheChild) {
  kernel->SetShellTimeout(20);
  EXPECT_EQ(Run(" readline report"), -5);
  EXPECT_NE(Report().find("READ=\n"), std::string::npos) << Report();
}

TEST_F(RealChildTest, SwapFileHoldsTheImageWhileTheChildRuns) {
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  ASSERT_EQ(Run(" size C:\\SSHELL.TMP"), 0);
  EXPECT_NE(Report().find("SIZE=" + std::to_string(kernel->blocks() * 16384) + "\n"), std::string::npos)
      << Report();
  EXPECT_EQ(HostSize("SSHELL.TMP"), -1);
}

TEST_F(RealChildTest, ChildThatDeletesTheSwapFileEndsTheProgramWithTheMessage) {
  ASSERT_EQ(kernel->SetSwapFile("SSHELL.TMP"), 0);
  int exit_code = -1;
  try {
    Run(" delete C:\\SSHELL.TMP");
  } catch (const platform::ProgramExit& exit) {
    exit_code = exit.code;
  }
  EXPECT_EQ(exit_code, 2);
  bool shown = false;
  for (int row = 0; row < 25; ++row) shown = shown || Row(row).find("Can't open disk file") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace swapshell
