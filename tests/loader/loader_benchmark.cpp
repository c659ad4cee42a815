// Loader benchmark: a generated project of 200 modules with 50 subroutines each (about 21 MB in
// 10,200 pieces). TARSYS.EXE loads it as a whole process on a pty from a fresh program directory,
// beside `cp -r` of the finished pieces and an awk script that writes the same pieces (compared
// byte for byte); each the best of three, reported as ratios. A load on a headless machine
// reports the file system's host calls per piece, of each kind and in all. Nothing here judges
// the times.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/filesystem/dos_file_system.h"
#include "tests/loader/loader_fixture.h"
#include "tests/support/host_files.h"
#include "tests/support/host_process.h"
#include "tests/support/pty_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kModules = 200;
constexpr int kSubroutines = 50;
constexpr int kBodyLines = 44;
constexpr int kRuns = 3;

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

// The project in a program directory: SRC\Mnnn.TPS and BIG.PRJ; the module files' host paths.
std::vector<std::string> WriteProject(const std::string& program_dir) {
  fs::create_directories(program_dir + "/SRC");
  std::string project;
  std::vector<std::string> modules;
  for (int m = 0; m < kModules; ++m) {
    char name[16];
    std::snprintf(name, sizeof name, "M%03d.TPS", m);
    modules.push_back(program_dir + "/SRC/" + name);
    std::ofstream(modules.back(), std::ios::binary) << Module(m);
    project += std::string("SRC\\") + name + "\r\n";
  }
  std::ofstream(program_dir + "/BIG.PRJ", std::ios::binary) << project;
  return modules;
}

// A program directory as a user installs it: the loader, a stand-in editor that ends at once,
// and the project's sources copied in.
std::string FreshProgramDirectory(const std::string& root, const std::string& sources, int run) {
  const std::string prog = root + "/RUN" + std::to_string(run) + "/ED";
  fs::create_directories(prog);
  fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/TARSYS.EXE", prog + "/TARSYS.EXE");
  std::ofstream(prog + "/TARNIVO.EXE") << "#!/bin/sh\n";
  fs::permissions(prog + "/TARNIVO.EXE", fs::perms::owner_all);
  fs::copy(sources + "/SRC", prog + "/SRC", fs::copy_options::recursive);
  fs::copy_file(sources + "/BIG.PRJ", prog + "/BIG.PRJ");
  return prog;
}

TEST(LoaderBenchmark, WholeLoadBesideCopyAndAwkOfTheSamePieces) {
  testing_support::TempDir dir;
  const std::string sources = dir.path() + "/SOURCES";
  const std::vector<std::string> modules = WriteProject(sources);
  double loader = 1e9, copy = 1e9, awk = 1e9;
  std::string last_pieces;
  for (int run = 0; run < kRuns; ++run) {
    const std::string prog = FreshProgramDirectory(dir.path(), sources, run);
    const auto start = std::chrono::steady_clock::now();
    {
      testing_support::PtySession session({prog + "/TARSYS.EXE", "BIG"}, {}, prog);
      ASSERT_EQ(session.WaitForExit(std::chrono::seconds(300)), 0) << session.transcript();
    }
    loader = std::min(loader, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    last_pieces = prog + "/TEMP";

    const std::string copied = dir.path() + "/COPY" + std::to_string(run);
    const auto cp = testing_support::RunProcess({"cp", "-r", last_pieces, copied});
    ASSERT_EQ(cp.exit_status, 0);
    copy = std::min(copy, cp.seconds);

    const std::string split = dir.path() + "/AWK" + std::to_string(run);
    fs::create_directories(split);
    std::vector<std::string> argv{"awk", "-v", "dir=" + split, "-f", TARN_BENCH_AWK};
    argv.insert(argv.end(), modules.begin(), modules.end());
    const auto a = testing_support::RunProcess(argv);
    ASSERT_EQ(a.exit_status, 0);
    awk = std::min(awk, a.seconds);
  }

  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() + "/AWK0")) {
    ASSERT_EQ(testing_support::ReadHostFile(last_pieces + "/" + entry.path().filename().string()),
              testing_support::ReadHostFile(entry.path().string()))
        << entry.path().filename();
    ++compared;
  }
  EXPECT_EQ(compared, kModules * (kSubroutines + 1));
  EXPECT_EQ(std::distance(fs::directory_iterator(last_pieces), fs::directory_iterator()), compared);
  std::printf("best of %d: loader %.3f s, cp -r %.3f s, awk %.3f s; loader/cp %.2f, loader/awk %.2f\n", kRuns,
              loader, copy, awk, loader / copy, loader / awk);
  testing::Test::RecordProperty("loader_to_cp_ratio", std::to_string(loader / copy));
  testing::Test::RecordProperty("loader_to_awk_ratio", std::to_string(loader / awk));
}

TEST(LoaderBenchmark, HostCallsPerPieceOfOneLoad) {
  testing_support::LoaderFixture fx;
  WriteProject(fx.dir.path() + "/ED");
  fx.Put("TARNIVO.EXE", "stand-in");
  platform::Machine* machine = nullptr;
  std::array<uint64_t, platform::kHostCallKinds> before{};
  ASSERT_TRUE(fx.Run("BIG", {}, [&](platform::Machine& m) {
                  machine = &m;
                  for (size_t k = 0; k < before.size(); ++k)
                    before[k] = m.files().host_calls(static_cast<platform::HostCall>(k));
                }).start_editor);
  const size_t pieces = fx.Pieces().size();
  ASSERT_EQ(pieces, static_cast<size_t>(kModules * (kSubroutines + 1)));
  // Per piece, of each kind and in all.
  constexpr const char* kKinds[] = {"stat",  "lstat", "fstat",     "open",           "close",
                                    "read",  "write", "attribute", "directory read", "other"};
  static_assert(std::size(kKinds) == platform::kHostCallKinds);
  uint64_t calls = 0;
  std::string kinds;
  for (size_t k = 0; k < before.size(); ++k) {
    const uint64_t n = machine->files().host_calls(static_cast<platform::HostCall>(k)) - before[k];
    calls += n;
    char part[48];
    std::snprintf(part, sizeof part, "%s%s %.2f", kinds.empty() ? "" : ", ", kKinds[k],
                  static_cast<double>(n) / static_cast<double>(pieces));
    kinds += part;
  }
  const double per_piece = static_cast<double>(calls) / static_cast<double>(pieces);
  std::printf("one load: %llu host calls for %zu pieces, %.1f per piece (%s)\n",
              static_cast<unsigned long long>(calls), pieces, per_piece, kinds.c_str());
  testing::Test::RecordProperty("host_calls_per_piece", std::to_string(per_piece));
}

}  // namespace
