// Goto Block's prompt, answer and caret; the piece file of a work item.
#include <gtest/gtest.h>

#include "editor/goto_block_answer.h"
#include "editor/item_files.h"

namespace {

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while .7 rounds up to 1. Blanks
// inside a number are skipped ("1 2" is 12), reading stops at the first character that cannot
// belong to it ("5x" is 5), and text without a number gives 0. Results stay within 16 bits, from
// -32768 to 32767, however many digits are typed.
TEST(GotoBlockAnswer, DecimalNumbersRoundAndSaturate) {
  struct Case {
    const char* answer;
    int32_t expected;
  } cases[] = {
      {"12", 12},      {"7", 7},          {"", 0},        {"abc", 0},         {"2.5", 2},
      {"3.5", 4},      {"-4", -4},        {"1e9", 32767}, {"-1e9", -32768},   {"9e", 9},
      {"1 2", 12},     {"99999999999999999999999999999", 32767}, {"5x", 5}, {".7", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(editor::BlockNumberOf(c.answer), c.expected);
  }
  EXPECT_TRUE(editor::MeansLastWindow("1000"));
  EXPECT_FALSE(editor::MeansLastWindow("999"));
}

// Ten windows give a last number of 7, three less than the count. For the caret, the lengths from
// index 7 up to the block asked for are added and one more is counted: index 9 gives 100 + 200 + 1
// = 301, index 8 gives 101, and index 7, with nothing before it, gives 0.
TEST(GotoBlockAnswer, PromptNamesTheLastWindowAndTheCaretLandsInTheBlockAsked) {
  EXPECT_EQ(editor::GotoBlockPrompt(10), "Select a Block to Goto by its number.\rChoose:  0 - 7");
  const std::vector<int32_t> length{0, 0, 0, 0, 0, 0, 0, 100, 200, 300};
  EXPECT_EQ(editor::GotoCaret(9, 10, 7, length), 301);
  EXPECT_EQ(editor::GotoCaret(8, 10, 7, length), 101);
  EXPECT_EQ(editor::GotoCaret(7, 10, 7, length), 0);
}

// The name is cut at its first dot, so A.B.TPS becomes A.MOD and not A.B.MOD. Leading blanks mark
// a subroutine, and the placeholder name and blank entries have no file.
TEST(ItemFiles, EntriesNameTheirPieceFiles) {
  struct Case {
    const char* entry;
    std::optional<std::string> expected;
  } cases[] = {
      {"MAIN.TPS", "MAIN.MOD"},   {"NOTES.TXT", "NOTES.TXT"}, {"   DOIT", "DOIT.SUB"},
      {"A.B.TPS", "A.MOD"},       {"PLAIN", "PLAIN.MOD"},     {"Untitled", std::nullopt},
      {"", std::nullopt},         {"   ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(editor::ItemFileName(c.entry, "Untitled"), c.expected);
  }
}

}  // namespace
