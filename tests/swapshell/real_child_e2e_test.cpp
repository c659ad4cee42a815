// The swapping shell with a real child program on a pseudo-terminal: its screen work through
// the resident handlers, a program of its own, the time-out, and the swap file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>

#include "platform/keyboard/keyboard_bios.h"
#include "platform/machine/program_exit.h"
#include "tests/support/host_files.h"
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
  std::string Report() { return testing_support::ReadHostFile(report); }

  struct Snapshot {
    int depth;
    std::vector<std::string> rows;
  };
  // Types Enter into the child each time the screen shows what the next condition asks for,
  // in their order.
  void TypeEnterOnceShown(std::deque<std::function<bool(const Snapshot&)>> screens) {
    screens_to_answer = std::move(screens);
    machine.AddPollHook([this] {
      if (kernel->depth() < 0 || snapshots.empty() || screens_to_answer.empty()) return;
      if (!screens_to_answer.front()(snapshots.back())) return;
      screens_to_answer.pop_front();
      machine.keyboard().Press({0x1C0D, 0});
    });
  }
  std::vector<Snapshot> snapshots;
  std::string report;
  std::deque<std::function<bool(const Snapshot&)>> screens_to_answer;
};

TEST_F(RealChildTest, LinesAndAClearOfTheChildStayAboveTheReservedRows) {
  kernel->SetShellReservedLines(2);
  // The child waits for Enter after its lines and after its clear, so both are seen however
  // fast it writes.
  TypeEnterOnceShown({[](const Snapshot& s) { return s.rows[21] == "line 30"; },
                      [](const Snapshot& s) {
                        for (int row = 0; row <= 22; ++row)
                          if (!s.rows[static_cast<size_t>(row)].empty()) return false;
                        return true;
                      }});
  ASSERT_EQ(Run(" lines 30 readline clear readline"), 0);
  EXPECT_TRUE(screens_to_answer.empty());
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
  // The child's own program and then the child wait for Enter: the screen is the program's
  // whole, and then the reserved rows are back.
  TypeEnterOnceShown({[](const Snapshot& s) { return s.depth == 1 && s.rows[23].empty() && s.rows[24].empty(); },
                      [](const Snapshot& s) { return s.depth == 0 && s.rows[24] == kPrompt; }});
  ASSERT_EQ(Run(" winsize spawn readline readline"), 0);
  EXPECT_TRUE(screens_to_answer.empty());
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
