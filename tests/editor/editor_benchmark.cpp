// The start of TARNIVO.EXE on a loaded project of 200 modules x 50 subroutines, from the
// hand-over to the first shown screen, against `cat` of the same piece files in the same run;
// it prints the ratio and asserts nothing about time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/editor_fixture.h"
#include "tests/support/pty_session.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::ListFile;

// Times two passes over the same 10,200 piece files in a temporary directory: `cat` into
// /dev/null, then the editor in a pseudo-terminal from launch until a subroutine name is on the
// screen. The pieces and the three list files are written first and lie outside both measurements.
// After the second reading the editor is left through its menu, and the two times are printed with
// their ratio.
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(const char* what, double ours, double baseline) {
  // A baseline of zero prints a ratio of 0.00 instead of dividing by it.
  std::printf("%s: %.6f s against %.6f s, ratio %.2f\n", what, ours, baseline, baseline > 0 ? ours / baseline : 0.0);
}

std::string SubroutineText(int m, int s) {
  std::string text = "SUB S" + std::to_string(m) + "_" + std::to_string(s) + "(INT A)\r\n";
  // With the SUB and END SUB lines a piece has 46 lines.
  for (int l = 0; l < 44; ++l) text += "    A = A + " + std::to_string(l) + " ; arithmetic in the body\r\n";
  return text + "END SUB\r\n";
}

TEST(EditorBenchmark, StartOnTwoHundredModulesAgainstCat) {
  testing_support::TempDir dir;
  const std::string prog = dir.path() + "/PROG";
  fs::create_directories(prog + "/TEMP");
  for (const char* program : {"TARNIVO.EXE", "COMMAND.COM"})
    fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/" + program, prog + "/" + program);
  std::vector<std::string> map, modules;
  for (int m = 0; m < 200; ++m) {
    const std::string module = "M" + std::to_string(m);
    map.push_back(module + ".TPS");
    modules.push_back(module + ".TPS");
    dir.Write("PROG/TEMP/" + module + ".MOD", "; module text\r\nPRINTLN \"HELLO\"\r\n");
    for (int s = 0; s < 50; ++s) {
      const std::string name = "S" + std::to_string(m) + "_" + std::to_string(s);
      // The map lists a module and then its subroutines marked with ~, while the module list gets
      // the modules alone.
      map.push_back("~" + name);
      dir.Write("PROG/TEMP/" + name + ".SUB", SubroutineText(m, s));
    }
  }
  dir.Write("PROG/SUBMAP.DAT", ListFile(map));
  dir.Write("PROG/MODLIST.DAT", ListFile(modules));
  // 10200 is the number of pieces: 200 modules plus 200 times 50 subroutines.
  dir.Write("PROG/TARNIVO.DAT", ListFile({"C:\\", "NONE", "M0.TPS", "10200", "1", " ", " ", " ", " ", " "}));

  const auto cat_start = Clock::now();
  ASSERT_EQ(std::system(("cd " + prog + "/TEMP && cat * > /dev/null").c_str()), 0);
  const double cat_seconds = Seconds(Clock::now() - cat_start);

  // The clock starts before the session, so launching the process is part of the measured time.
  const auto start = Clock::now();
  testing_support::PtySession session({prog + "/TARNIVO.EXE"}, {}, prog);
  ASSERT_TRUE(session.WaitForText("S0_0", std::chrono::seconds(120)));
  const double editor_seconds = Seconds(Clock::now() - start);
  // Escape followed by f is how a terminal sends Alt+F. The literal is split because f is a hex
  // digit and would otherwise be read as part of the \x escape.
  session.Send("\x1b" "f");
  ASSERT_TRUE(session.WaitForText("Exit"));
  session.Send("x");
  session.WaitForExit(std::chrono::seconds(60));
  Report("editor start on 200 x 50 pieces against cat of them", editor_seconds, cat_seconds);
}

}  // namespace
