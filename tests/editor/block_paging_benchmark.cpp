// Block paging benchmarks, as ratios measured in one run: dividing a 4 MB item into blocks and
// loading its first window against `cp` of the same file, and one keystroke with its redraw in
// a window of three blocks against one in an item of 100 characters.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/editor_state.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/key_codes.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Source-like lines of about 60 characters up to the size.
std::string Item(size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i) text += "    PRINTLN \"line " + std::to_string(i) + " of the generated item\", A, B\r\n";
  return text;
}

TEST(BlockPagingBenchmark, DividingAndLoadingA4MbItemAgainstCp) {
  EditorFixture ed;
  const std::string big = Item(4'000'000);
  ed.Loaded({{"MAIN", "; module text\r\n"}, {"~BIG", big}});
  ed.Start();
  const std::string host = ed.dir.path() + "/ED/TEMP/BIG.SUB";

  const auto cp_start = std::chrono::steady_clock::now();
  ASSERT_EQ(std::system(("cp " + host + " " + ed.dir.path() + "/BIG.COPY").c_str()), 0);
  const double cp_seconds = Seconds(std::chrono::steady_clock::now() - cp_start);

  const auto start = std::chrono::steady_clock::now();
  ed.Get<forms::ListBox>("List2").SetListIndex(1);
  const double divide_seconds = Seconds(std::chrono::steady_clock::now() - start);
  ASSERT_GT(ed.state().BlockCount, 900);
  ASSERT_EQ(ed.state().WindowBlocks, 3);
  std::printf("divide and load 4 MB %.3f s, cp %.3f s, ratio %.1f\n", divide_seconds, cp_seconds,
              divide_seconds / cp_seconds);
}

// Microseconds per key typed into the middle of the edit box, through the editor's key handler
// and the redraw.
double MicrosecondsPerKey(const std::string& item) {
  EditorFixture ed;
  ed.Loaded({{"MAIN", item}});
  ed.Start();
  auto& text1 = ed.Get<forms::TextBox>("Text1");
  text1.SetFocus();
  text1.SetSelStart(static_cast<int32_t>(text1.Text().size() / 2));
  ed.driver().Run();
  const size_t before = text1.Text().size();
  const int keys = 1500;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < keys; ++i) {
    ed.state().ui.keys().Stuff(forms::bios_key::Char(static_cast<uint8_t>('A' + i % 26)));
    ed.state().ui.PumpOne();
  }
  const auto end = std::chrono::steady_clock::now();
  EXPECT_EQ(text1.Text().size(), before + keys);
  return std::chrono::duration<double, std::micro>(end - start).count() / keys;
}

TEST(BlockPagingBenchmark, KeystrokeInAThreeBlockWindowAgainstA100CharacterItem) {
  const double shorter = MicrosecondsPerKey(Item(100).substr(0, 98) + "\r\n");
  const double window = MicrosecondsPerKey(Item(40'000));
  std::printf("keystroke and redraw: 100 characters %.1f us, window of three blocks %.1f us, ratio %.2f\n",
              shorter, window, window / shorter);
}

}  // namespace
