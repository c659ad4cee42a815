// Benchmark, not a timed test: 10,000 long host names in one directory opened by their aliases,
// which are made once per listing: the lookups cost a small multiple of one reading of the
// directory (a rescan per lookup would cost thousands). Prints the reading with and without aliases.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/filesystem/short_names.h"
#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

constexpr int kFiles = 10000;

double Seconds(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class AliasLookupBenchmark : public DosFixture {};

TEST_F(AliasLookupBenchmark, TenThousandAliasesResolveWithoutRescans) {
  std::filesystem::create_directories(dir.path() + "/BIG");
  for (int i = 1; i <= kFiles; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/BIG/piece number %05d.module", i);
    std::ofstream(dir.path() + name) << "x";
  }
  const AliasStem stem = AliasStemOf("PIECE NUMBER 00001.MODULE");
  double first = Seconds([&] { ASSERT_GE(CloseDos(OpenDos("C:\\BIG\\" + AliasName(stem, 1), 0)), 0); });
  double lookups = Seconds([&] {
    for (int i = 1; i <= kFiles; ++i) {
      int h = OpenDos("C:\\BIG\\" + AliasName(stem, static_cast<uint32_t>(i)), 0);
      ASSERT_GE(h, 0) << i;
      CloseDos(h);
    }
  });
  std::printf("first lookup (reads the listing): %.4f s; %d lookups by alias: %.4f s (%.1f us each), "
              "%.1f first lookups' worth\n",
              first, kFiles, lookups, lookups * 1e6 / kFiles, lookups / first);
  std::filesystem::create_directories(dir.path() + "/SHORT");
  for (int i = 1; i <= kFiles; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/SHORT/P%05d.MOD", i);
    std::ofstream(dir.path() + name) << "x";
  }
  double plain = Seconds([&] { ASSERT_GE(CloseDos(OpenDos("C:\\SHORT\\P00001.MOD", 0)), 0); });
  std::printf("beside: the first lookup in %d 8.3 names (no aliases to make): %.4f s\n", kFiles, plain);
}

}  // namespace
}  // namespace platform
