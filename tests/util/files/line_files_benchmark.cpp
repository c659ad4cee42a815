// Benchmark, not a timed test: a 50 MB CR LF file counted by LineCount and read line by line with
// ReadLine, each as a whole process of its own, beside `wc -l` on the same file in the same run
// (the best of fifteen runs each, taken in turns). Prints the ratios; the counts must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "tests/support/headless_machine.h"
#include "tests/support/host_process.h"
#include "util/files/file_handles.h"
#include "util/files/line_count.h"
#include "util/files/line_writer.h"
#include "util/files/directories.h"
#include "util/files/file_search.h"
#include "util/files/text_arrays.h"
#include "util/lib/library.h"

namespace util {
namespace {

constexpr size_t kFileBytes = 50u * 1024 * 1024;
constexpr int kRuns = 15;

double Seconds(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of the runs of a whole process, and the number it printed (the first word).
struct Best {
  double seconds = 1e9;
  size_t printed = 0;
};

void RunInto(Best& best, const std::vector<std::string>& argv) {
  const auto run = testing_support::RunProcess(argv);
  EXPECT_EQ(run.exit_status, 0) << argv[0];
  best.seconds = std::min(best.seconds, run.seconds);
  best.printed = std::stoul("0" + run.output.substr(0, run.output.find_first_not_of("0123456789")));
}

TEST(LineFilesBenchmark, ReadLineAndLineCountProcessesBesideWc) {
  testing_support::TempDir dir;
  std::string path = dir.path() + "/BIG.TXT";
  size_t lines = 0;
  {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> length(20, 120);
    std::uniform_int_distribution<int> letter(' ', '~');
    std::string data;
    data.reserve(kFileBytes + 256);
    while (data.size() < kFileBytes) {
      int n = length(random);
      for (int i = 0; i < n; ++i) data.push_back(static_cast<char>(letter(random)));
      data += "\r\n";
      ++lines;
    }
    std::ofstream(path, std::ios::binary) << data;
  }
  // The three take turns, so that a machine busy for a while slows them alike.
  Best wc;
  Best count;
  Best read;
  for (int i = 0; i < kRuns; ++i) {
    RunInto(wc, {"wc", "-l", path});
    RunInto(count, {TARN_LINE_READING_PROGRAM, "count", path});
    RunInto(read, {TARN_LINE_READING_PROGRAM, "read", path});
  }
  EXPECT_EQ(wc.printed, lines);
  EXPECT_EQ(count.printed, lines);
  EXPECT_EQ(read.printed, lines);
  std::printf("lines %zu: wc -l %.3f s, LineCount %.3f s (%.2fx), ReadLine loop %.3f s (%.2fx)\n", lines,
              wc.seconds, count.seconds, count.seconds / wc.seconds, read.seconds, read.seconds / wc.seconds);
  RecordProperty("line_count_ratio", std::to_string(count.seconds / wc.seconds));
  RecordProperty("read_line_ratio", std::to_string(read.seconds / wc.seconds));
}

// The loader's pattern at scale: 10,000 piece files written by lines into one directory, each
// tested for first and followed by a line appended to the piece map.
TEST(LineFilesBenchmark, TenThousandPiecesWithAPieceMapLineEach) {
  testing_support::TempDir dir;
  platform::Machine machine(testing_support::TestProfile(dir.path()));
  Library lib(machine);
  ASSERT_EQ(MakeDir(lib, "C:\\TEMP"), 0);
  std::vector<std::string> entry(1);
  ArrayArg arg = ArrayArg::Of(entry);
  double seconds = Seconds([&] {
    for (int i = 0; i < 10000; ++i) {
      std::string name = "C:\\TEMP\\P" + std::to_string(i) + ".SUB";
      ASSERT_EQ(FileExists(lib, name), 0);
      int16_t h = CreateFile(lib, 0, 64, name);
      ASSERT_GE(h, 0);
      for (int line = 0; line < 5; ++line) ASSERT_EQ(WriteLine(lib, h, "   PRINTLN \"piece line\""), 0);
      ASSERT_EQ(CloseFile(lib, h), 0);
      entry[0] = "~P" + std::to_string(i);
      int32_t count = 1;
      ASSERT_EQ(AppendArray(lib, count, arg, "C:\\SUBMAP.DAT"), 0);
    }
  });
  EXPECT_EQ(FileCount(lib, "C:\\TEMP\\*.*", 39), 10000);
  EXPECT_EQ(LineCount(lib, "C:\\SUBMAP.DAT"), 10000);
  // The baseline: the same files and map lines written by the host's own streams, each piece
  // tested for first as well.
  std::filesystem::create_directories(dir.path() + "/HOST");
  double host = Seconds([&] {
    for (int i = 0; i < 10000; ++i) {
      const std::string name = dir.path() + "/HOST/P" + std::to_string(i) + ".SUB";
      ASSERT_FALSE(std::filesystem::exists(name));
      std::ofstream piece(name, std::ios::binary);
      for (int line = 0; line < 5; ++line) piece << "   PRINTLN \"piece line\"\r\n";
      std::ofstream(dir.path() + "/HOST/SUBMAP.DAT", std::ios::binary | std::ios::app) << "~P" << i << "\r\n";
    }
  });
  std::printf("10000 pieces with a piece-map line each: %.3f s, host streams %.3f s (%.2fx)\n", seconds, host,
              seconds / host);
  RecordProperty("ten_thousand_pieces_ratio", std::to_string(seconds / host));
}

}  // namespace
}  // namespace util
