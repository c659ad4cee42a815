// THELP.EXE started on the last of 5,000 topics, whose index line is the last to be scanned,
// against grep finding that index line in the same help file, and against THELP on the first
// topic; each a whole process, measured in one run and reported as ratios. Nothing is asserted.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTopics = 5000;
constexpr int kRounds = 3;
const std::string kPrefix = "\u00A0 \u00A0";

std::string Name(int n) { return "TOPIC " + std::to_string(n); }

std::string IndexLine(const std::string& name, int first, int last) {
  std::string line = "\x11" + name + "\x10";
  line.resize(59, ' ');
  auto field = [](int v, size_t width) {
    std::string t = std::to_string(v);
    return std::string(width - t.size(), ' ') + t;
  };
  return line + field(first, 9) + " " + field(last, 9) + " " + field(0, 9) + " " + field(0, 4);
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ShowTopic(const std::string& prog, const std::string& topic, const std::string& text) {
  const auto start = Clock::now();
  testing_support::PtySession thelp({prog + "/THELP.EXE", topic}, {}, prog);
  thelp.WaitForText(text, std::chrono::milliseconds(60000));
  // Esc once the key loop waits (the mouse pointer stands on the top-left cell): the viewer
  // drops keys that come before it looks.
  thelp.WaitFor([](const testing_support::VirtualTerminal& t) { return t.Cell(0, 0).bg == 7; },
                std::chrono::milliseconds(60000));
  thelp.SendKey(0x011B);
  thelp.WaitForExit(std::chrono::milliseconds(20000));
  return Seconds(Clock::now() - start);
}

double Grep(const std::string& pattern, const std::string& file) {
  const auto start = Clock::now();
  std::vector<std::string> words = {"grep", "-a", "-c", "-F", pattern, file};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  return Seconds(Clock::now() - start);
}

TEST(ThelpBenchmark, LastOfFiveThousandTopicsAgainstGrep) {
  testing_support::TempDir dir;
  const std::string prog = dir.path() + "/PROG";
  fs::create_directories(prog + "/THELP");
  fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/THELP.EXE", prog + "/THELP.EXE");
  const std::string help = prog + "/THELP/" + kPrefix + "THELP.HLP";
  {
    std::ofstream out(help, std::ios::binary);
    out << "benchmark help file\r\n";
    const int text_start = kTopics + 3;
    for (int n = 1; n <= kTopics; ++n) out << IndexLine(Name(n), text_start + 3 * (n - 1), text_start + 3 * n - 1) << "\r\n";
    out << "*\r\n";
    for (int n = 1; n <= kTopics; ++n)
      out << "text of topic " << n << "\r\nsecond line\r\nthird line\r\n";
  }
  double last = 0, first = 0, grep = 0;
  for (int round = 0; round < kRounds; ++round) {
    last += ShowTopic(prog, Name(kTopics), "text of topic " + std::to_string(kTopics));
    first += ShowTopic(prog, Name(1), "text of topic 1");
    grep += Grep("\x11" + Name(kTopics) + "\x10", help);
  }
  std::printf("THELP on the last topic / grep for its index line: %.2f\n", last / grep);
  std::printf("THELP on the last topic / THELP on the first topic: %.2f\n", last / first);
}

}  // namespace
