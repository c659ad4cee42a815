// Loader benchmark: a generated project of 200 modules with 50 subroutines each (about 20 MB),
// loaded by the loader and split by an awk script that writes the same pieces, in the same run.
// Prints both times and their ratio; the pieces of both must agree byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/loader/loader_fixture.h"

namespace {

constexpr int kModules = 200;
constexpr int kSubroutines = 50;
constexpr int kBodyLines = 44;

std::string Module(int m) {
  std::ostringstream out;
  for (int i = 0; i < 20; ++i) out << "; module " << m << " text line " << i << " PRINTLN \"HELLO\"\r\n";
  out << "\r\n";
  for (int s = 0; s < kSubroutines; ++s) {
    char name[16];
    std::snprintf(name, sizeof name, "S%03d_%02d", m, s);
    out << "SUB " << name << "(INT A)\r\n";
    for (int l = 0; l < kBodyLines; ++l) out << "    A = A + " << l << " ; arithmetic in the body\r\n";
    out << "END SUB\r\n\r\n";
  }
  return out.str();
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

TEST(LoaderBenchmark, TwoHundredModulesAgainstAwk) {
  testing_support::LoaderFixture fx;
  std::string project;
  std::string awk_sources;
  for (int m = 0; m < kModules; ++m) {
    char name[16];
    std::snprintf(name, sizeof name, "M%03d.TPS", m);
    fx.dir.Write(std::string("ED/SRC/") + name, Module(m));
    project += std::string("SRC\\") + name + "\r\n";
    awk_sources += " " + fx.dir.path() + "/ED/SRC/" + name;
  }
  fx.dir.Write("ED/BIG.PRJ", project);
  fx.Put("TARNIVO.EXE", "stand-in");
  std::filesystem::create_directories(fx.dir.path() + "/AWK");

  const auto awk_start = std::chrono::steady_clock::now();
  const std::string command = "awk -v dir=" + fx.dir.path() + "/AWK -f " + TARN_BENCH_AWK + awk_sources;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const double awk_seconds = Seconds(std::chrono::steady_clock::now() - awk_start);

  const auto loader_start = std::chrono::steady_clock::now();
  ASSERT_TRUE(fx.Run("BIG").start_editor);
  const double loader_seconds = Seconds(std::chrono::steady_clock::now() - loader_start);

  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fx.dir.path() + "/AWK")) {
    const std::string name = entry.path().filename().string();
    std::ifstream a(entry.path(), std::ios::binary);
    std::ostringstream expected;
    expected << a.rdbuf();
    ASSERT_EQ(fx.dir.Read("ED/TEMP/" + name), expected.str()) << name;
    ++compared;
  }
  EXPECT_EQ(compared, kModules * (kSubroutines + 1));
  std::printf("loader %.3f s, awk %.3f s, ratio %.2f\n", loader_seconds, awk_seconds,
              loader_seconds / awk_seconds);
}

}  // namespace
