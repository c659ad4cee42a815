// Save Project and Translate on a loaded project of 200 modules x 50 subroutines, against `cp` of
// the module files and `sed` applying the translator's three rewrites to them, in the same run.
// The editor runs in-process (its commands have no process of their own); the baselines are
// whole processes. It prints the ratios and asserts nothing about time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/saving.h"
#include "editor/translator.h"
#include "tests/editor/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(const char* what, double ours, double baseline) {
  std::printf("%s: %.6f s against %.6f s, ratio %.2f\n", what, ours, baseline, baseline > 0 ? ours / baseline : 0.0);
}

TEST(SaveTranslateBenchmark, TwoHundredModulesAgainstCpAndSed) {
  testing_support::EditorFixture ed;
  std::vector<testing_support::Piece> pieces;
  for (int m = 0; m < 200; ++m) {
    const std::string module = "M" + std::to_string(m);
    pieces.push_back({module, "; module text\r\nCALL S" + std::to_string(m) + "_0\r\n"});
    for (int s = 0; s < 50; ++s) {
      const std::string name = "S" + std::to_string(m) + "_" + std::to_string(s);
      std::string text = "SUB " + name + "\r\n";
      for (int l = 0; l < 44; ++l) text += "    A = A + " + std::to_string(l) + " ; arithmetic in the body\r\n";
      pieces.push_back({"~" + name, text + "  CALL " + name + "\r\nEND SUB\r\n"});
    }
  }
  ed.Loaded(pieces, "C:\\ED\\BIG.PRJ");
  ed.Start();
  editor::EditorState& s = ed.state();

  s.SaveState.clear();
  const auto save_start = Clock::now();
  editor::zfcSaveProject_Click(s);
  const double save_seconds = Seconds(Clock::now() - save_start);
  ASSERT_EQ(s.SaveState, "OK");

  const std::string prog = ed.dir.path() + "/ED";
  fs::create_directories(ed.dir.path() + "/COPY");
  const auto cp_start = Clock::now();
  ASSERT_EQ(std::system(("cp " + prog + "/M*.TPS " + ed.dir.path() + "/COPY/").c_str()), 0);
  const double cp_seconds = Seconds(Clock::now() - cp_start);
  Report("Save Project of 200 x 50 against cp of the module files", save_seconds, cp_seconds);

  s.TranslateAllFlag = "YES";
  const auto translate_start = Clock::now();
  ASSERT_TRUE(editor::RunTranslator(s));
  const double translate_seconds = Seconds(Clock::now() - translate_start);

  const auto sed_start = Clock::now();
  const std::string sed = "sed -i -e 's/^SUB \\(.*\\)$/:\\1_SUB/' -e 's/^END SUB$/RETURN/' "
                          "-e 's/^\\( *\\)CALL \\(.*\\)$/\\1GOSUB \\2_SUB/' " + ed.dir.path() + "/COPY/M*.TPS";
  ASSERT_EQ(std::system(sed.c_str()), 0);
  const double sed_seconds = Seconds(Clock::now() - sed_start);
  Report("Translate of 200 x 50 against sed of the same rewrites", translate_seconds, sed_seconds);
}

}  // namespace
