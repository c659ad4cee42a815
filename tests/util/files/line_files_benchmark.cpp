// Benchmark, not a timed test: a 50 MB CR LF file read with ReadLine line by line and counted
// with LineCount, beside `wc -l` on the same file in the same run. Prints the ratios.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/headless_machine.h"
#include "util/files/file_handles.h"
#include "util/files/line_count.h"
#include "util/files/line_reader.h"
#include "util/files/line_writer.h"
#include "util/files/directories.h"
#include "util/files/file_search.h"
#include "util/files/text_arrays.h"
#include "util/lib/library.h"

namespace util {
namespace {

constexpr size_t kFileBytes = 50u * 1024 * 1024;

double Seconds(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of three runs, so that a cold cache or a busy moment does not decide.
double Best(const std::function<void()>& run) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) best = std::min(best, Seconds(run));
  return best;
}

TEST(LineFilesBenchmark, ReadLineAndLineCountBesideWc) {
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

  platform::Machine machine(testing_support::TestProfile(dir.path()));
  Library lib(machine);

  size_t wc_lines = 0;
  double wc = Best([&] {
    FILE* p = popen(("wc -l < '" + path + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    unsigned long n = 0;
    ASSERT_EQ(fscanf(p, "%lu", &n), 1);
    pclose(p);
    wc_lines = n;
  });
  int32_t counted = 0;
  double count = Best([&] { counted = LineCount(lib, "C:\\BIG.TXT"); });
  size_t read = 0;
  double readline = Best([&] {
    int16_t h = OpenRead(lib, 64, "C:\\BIG.TXT");
    ASSERT_GE(h, 0);
    int16_t flag = 0;
    read = 0;
    for (;;) {
      ReadLine(lib, h, flag);
      if (flag != 0) break;
      ++read;
    }
    CloseFile(lib, h);
  });

  EXPECT_EQ(wc_lines, lines);
  EXPECT_EQ(static_cast<size_t>(counted), lines);
  EXPECT_EQ(read, lines);
  std::printf("lines %zu: wc -l %.3f s, LineCount %.3f s (%.2fx), ReadLine loop %.3f s (%.2fx)\n", lines,
              wc, count, count / wc, readline, readline / wc);
  RecordProperty("line_count_ratio", std::to_string(count / wc));
  RecordProperty("read_line_ratio", std::to_string(readline / wc));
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
