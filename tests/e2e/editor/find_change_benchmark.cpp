// Change without Verify of a word in every subroutine across all modules of a 200 x 50 project,
// then Save Project, through the real loader and editor on a pty, against sed -i with the same
// fixed-string replacement over the same module files in the same run, and beside cp -r of the
// editor's pieces: the cost of writing that many files here. It prints the ratios and asserts
// nothing about time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_process.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSeparator(76, ' ');
constexpr int kModuleCount = 200, kSubCount = 50;

// A module in the form a save writes: a separator line before each subroutine; every
// subroutine holds the word once.
std::string ModuleText(int m) {
  std::string text = "; module " + std::to_string(m) + "\r\nPRINTLN \"HELLO\"\r\n";
  for (int s = 0; s < kSubCount; ++s) {
    text += kSeparator + "\r\nSUB S" + std::to_string(m) + "_" + std::to_string(s) + "(INT A)\r\n";
    for (int l = 0; l < 20; ++l) text += "    A = A + " + std::to_string(l) + " ; arithmetic in the body\r\n";
    text += "    PRINTLN \"HELLO\"\r\nEND SUB\r\n";
  }
  return text;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

TEST(FindChangeBenchmark, GlobalChangeAndSaveAgainstSed) {
  testing_support::TempDir dir;
  // sed runs on three copies and its fastest run counts: a single run of a tenth of a second
  // varies by several times with what else the machine does.
  constexpr int kSedRuns = 3;
  const std::string prog = dir.path() + "/PROG", src = dir.path() + "/SRC", sed = dir.path() + "/SED0";
  for (const std::string& d : {prog, src}) fs::create_directories(d);
  for (int r = 0; r < kSedRuns; ++r) fs::create_directories(dir.path() + "/SED" + std::to_string(r));
  testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
  const std::string dos_src = testing_support::HostToDosPath(fs::canonical(src).string());
  std::string project;
  for (int m = 0; m < kModuleCount; ++m) {
    const std::string name = "M" + std::to_string(m) + ".TPS";
    testing_support::WriteHostFile(src + "/" + name, ModuleText(m));
    for (int r = 0; r < kSedRuns; ++r) testing_support::WriteHostFile(dir.path() + "/SED" + std::to_string(r) + "/" + name, ModuleText(m));
    project += dos_src + "\\" + name + "\r\n";
  }
  testing_support::WriteHostFile(src + "/BIG.PRJ", project);

  double sed_seconds = 0;
  for (int r = 0; r < kSedRuns; ++r) {
    const std::string copy = dir.path() + "/SED" + std::to_string(r);
    const auto sed_start = Clock::now();
    ASSERT_EQ(std::system(("cd '" + copy + "' && sed -i -e 's/HELLO/GOODBYE/g' *.TPS").c_str()), 0);
    const double seconds = Seconds(Clock::now() - sed_start);
    if (r == 0 || seconds < sed_seconds) sed_seconds = seconds;
  }

  testing_support::PtySession session({prog + "/TARSYS.EXE", src + "/BIG.PRJ"}, {}, prog);
  ASSERT_TRUE(session.WaitForText("; module 0", std::chrono::seconds(600))) << session.transcript();
  const auto click = [&](const std::string& text, int min_col) {
    ASSERT_TRUE(session.WaitFor([&](const auto& s) { return testing_support::WhereOnScreen(s, text, min_col).has_value(); }));
    const auto at = testing_support::WhereOnScreen(session.screen(), text, min_col);
    session.Click(at->first, at->second + 1);
  };
  session.Send("\x1b" "s");
  ASSERT_TRUE(session.WaitForText("Change..."));
  session.Send("c");
  ASSERT_TRUE(session.WaitForText("Change Text Function"));
  session.Send("HELLO\r");
  session.Send("GOODBYE");
  ASSERT_TRUE(session.WaitForText("GOODBYE"));
  click("Global", 0);
  ASSERT_TRUE(session.WaitForText("(\xE2\x80\xA2) Global"));
  const auto start = Clock::now();
  click("Change", 8 + 46);
  // The search ends with the first module's text shown again and the panel gone.
  ASSERT_TRUE(session.WaitFor([](const auto& s) { return !testing_support::WhereOnScreen(s, "Verify Change").has_value() && testing_support::WhereOnScreen(s, "; module 0").has_value(); },
                              std::chrono::seconds(3600)));
  const auto changed = Clock::now();
  session.Send("\x1bOQ");  // F2: Save Project
  const std::string last = "M" + std::to_string(kModuleCount - 1) + ".TPS";
  ASSERT_TRUE(session.WaitFor([&](const auto&) { return testing_support::ReadHostFile(src + "/" + last) == testing_support::ReadHostFile(sed + "/" + last); },
                              std::chrono::seconds(3600)));
  const double ours = Seconds(Clock::now() - start);
  for (int m = 0; m < kModuleCount; ++m) {
    const std::string name = "M" + std::to_string(m) + ".TPS";
    EXPECT_EQ(testing_support::ReadHostFile(src + "/" + name), testing_support::ReadHostFile(sed + "/" + name)) << name;
  }
  std::printf("Global Change and Save Project: %.6f s against sed -i %.6f s (fastest of %d), ratio %.2f\n", ours,
              sed_seconds, kSedRuns, sed_seconds > 0 ? ours / sed_seconds : 0.0);
  // Where the time goes: the Change until its last item is stored, then the save.
  std::printf("of which Change %.6f s, Save Project %.6f s\n", Seconds(changed - start),
              ours - Seconds(changed - start));

  // The floor: the Change stores every piece as a file of its own, and cp -r of the pieces as
  // a whole process writes as many files, each once and without a scratch file. TEMP\ also
  // holds the save's TEMP2\, which is left out.
  std::vector<std::string> cp_argv{"cp", "-r"};
  for (const auto& entry : fs::directory_iterator(prog + "/TEMP"))
    if (entry.is_regular_file()) cp_argv.push_back(entry.path().string());
  const auto piece_count = cp_argv.size() - 2;
  fs::create_directories(dir.path() + "/COPY");
  cp_argv.push_back(dir.path() + "/COPY");
  const auto cp = testing_support::RunProcess(cp_argv);
  ASSERT_EQ(cp.exit_status, 0);
  std::printf("cp -r of the %zu pieces in TEMP\\: %.6f s, ratio to sed -i %.2f; ours to cp -r %.2f\n", piece_count,
              cp.seconds, sed_seconds > 0 ? cp.seconds / sed_seconds : 0.0, cp.seconds > 0 ? ours / cp.seconds : 0.0);
}

}  // namespace
