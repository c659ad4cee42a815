// Topic lookup and page building from help-file lines, without a screen.
#include "help/topic_lookup.h"

#include <gtest/gtest.h>

#include "help/page_building.h"
#include "tests/help/help_fixture.h"

namespace help {
namespace {

using help_testing::IndexLine;

// The two characters after the colour mark are background, then foreground. The literals are split
// because a hex escape takes in every hex digit that follows, so "\xF70F" would be read as one
// oversized escape.
const std::string kTitleWhite = "\xF7" "0F";
const std::string kGrey = "\xF7" "07";

struct FieldCase {
  std::string label;
  std::string field;
  int32_t value;
};

// After trimming, a field counts as a number only if nothing but digits is left; anything else
// yields 0 and no error. The lookup leans on this: a blank or malformed line number reads as 0 and
// ends in NoLineNumbers.
TEST(IndexLine, NumericFieldsAreBlanksAroundDigitsOnly) {
  const std::vector<FieldCase> cases = {
      {"right-aligned", "       42", 42},
      {"left-aligned", "42       ", 42},
      {"tabs and NULs trimmed", std::string("\t42\0", 4), 42},
      {"blank", "         ", 0},
      {"nine digits", "999999999", 999999999},
      {"fraction", "     3.5", 0},
      {"sign", "      -3", 0},
      {"inner blank", "   4 2", 0},
      {"letters after", "    12ab", 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(FieldNumber(c.field), c.value);
  }
}

TEST(IndexLine, FieldsStandInTheirColumns) {
  // The arguments after the name are first line, last line, auxiliary file number and tip number.
  // The length of 93 is checked first because the parser finds the fields by column.
  const std::string line = IndexLine("Contents", 40, 60, 3, 12);
  ASSERT_EQ(line.size(), 93u);
  const std::optional<IndexEntry> e = ParseIndexLine(line);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name, "Contents");
  EXPECT_EQ(e->first, 40);
  EXPECT_EQ(e->last, 60);
  EXPECT_EQ(e->aux, 3);
  EXPECT_EQ(e->tip, 12);
  // The tip is kept twice, as the number 12 and as its raw four-character field with the leading
  // blanks; the page later hands on both forms.
  EXPECT_EQ(e->tip_text, "  12");
  // A short line reads its missing fields as blank.
  const std::optional<IndexEntry> short_line = ParseIndexLine("\x11" "A\x10");
  ASSERT_TRUE(short_line);
  EXPECT_EQ(short_line->first, 0);
  EXPECT_EQ(short_line->tip_text, "    ");
  // A line needs both the start mark and the end mark to be an index line; with the end mark
  // missing, or with neither, the parser returns no entry.
  EXPECT_FALSE(ParseIndexLine("\x11NO END MARK"));
  EXPECT_FALSE(ParseIndexLine("plain"));
}

struct LookupCase {
  std::string label;
  std::vector<std::string> help;
  std::string topic;
  // LookupFailure::None marks a case that must succeed, and text is compared only then.
  LookupFailure failure;
  std::vector<std::string> text;  // when found
};

// Returns null for every number, which the lookup reports as AuxFileMissing. Topics with auxiliary
// number 0 take their text from the help file itself, so they pass with it.
std::unique_ptr<LineSource> NoAux(int) { return nullptr; }

TEST(TopicLookup, FindsTopicsAndReportsEveryFailure) {
  const std::string sig = "signature";
  const std::vector<LookupCase> cases = {
      {"found, trailing blanks removed", {sig, IndexLine("ONE", 4, 5), "*", "first   ", "second"}, "ONE",
       LookupFailure::None, {"first", "second"}},
      {"case of the index does not matter", {sig, IndexLine("Contents", 4, 4), "*", "x"}, "CONTENTS",
       LookupFailure::None, {"x"}},
      {"line 1 is never an index line", {IndexLine("ONE", 3, 3), sig, "text"}, "ONE", LookupFailure::NotInIndex, {}},
      {"index line on the last line", {sig, "other", "text", IndexLine("LAST", 3, 3)}, "LAST", LookupFailure::None,
       {"text"}},
      {"no such name", {sig, IndexLine("ONE", 4, 4), "*", "x"}, "TWO", LookupFailure::NotInIndex, {}},
      {"star ends the index", {sig, "*", IndexLine("ONE", 4, 4), "x"}, "ONE", LookupFailure::NotInIndex, {}},
      {"a line without a link end matches nothing and the scan goes on",
       {sig, "\x11ONE no end", IndexLine("ONE", 4, 4), "x"}, "ONE", LookupFailure::None, {"x"}},
      {"the first line of a name decides", {sig, IndexLine("ONE", "", "4"), IndexLine("ONE", 5, 5), "*", "x"}, "ONE",
       LookupFailure::NoLineNumbers, {}},
      {"blank first line", {sig, IndexLine("ONE", "", "3"), "x"}, "ONE", LookupFailure::NoLineNumbers, {}},
      {"last 0", {sig, IndexLine("ONE", "3", "0"), "x"}, "ONE", LookupFailure::NoLineNumbers, {}},
      {"last before first", {sig, IndexLine("ONE", 4, 3), "x", "y"}, "ONE", LookupFailure::NoLineNumbers, {}},
      {"lines beyond the file", {sig, IndexLine("ONE", 3, 9), "x"}, "ONE", LookupFailure::BeyondFile, {}},
      {"auxiliary number 10", {sig, IndexLine("ONE", 1, 1, 10)}, "ONE", LookupFailure::BadAuxNumber, {}},
      {"auxiliary file missing", {sig, IndexLine("ONE", 1, 1, 3)}, "ONE", LookupFailure::AuxFileMissing, {}},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.label);
    LineVector help(c.help);
    const TopicLookup result = LookUpTopic(help, NoAux, c.topic);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.found(), c.failure == LookupFailure::None);
    // The topic may be read only after a successful lookup, so this test guards the dereference.
    if (result.found()) {
      EXPECT_EQ(result.topic->lines, c.text);
    }
  }
}

TEST(TopicLookup, TextOfAnAuxiliaryFileComesFromThatFileByItsDigit) {
  LineVector help({"sig", IndexLine("ONE", 2, 3, 3), IndexLine("TWO", 1, 1, 5)});
  std::vector<int> asked;
  const AuxFiles aux = [&](int n) -> std::unique_ptr<LineSource> {
    asked.push_back(n);
    if (n != 5) return nullptr;
    return std::make_unique<LineVector>(std::vector<std::string>{"aux one", "aux two", "aux three"});
  };
  EXPECT_EQ(LookUpTopic(help, aux, "ONE").failure, LookupFailure::AuxFileMissing);
  const TopicLookup two = LookUpTopic(help, aux, "TWO");
  ASSERT_TRUE(two.found());
  EXPECT_EQ(two.topic->lines, std::vector<std::string>{"aux one"});
  // One request per lookup, in order, shows that no other auxiliary file is tried after a miss.
  EXPECT_EQ(asked, (std::vector<int>{3, 5}));
}

// A page is the title, the rule, the topic text and then blank lines up to a whole screen of 24.
// The name is looked up without regard to case, and the title shows PRINT although the index says
// Print.
TEST(PageBuilding, TitleRuleTextAndFill) {
  LineVector help({"sig", IndexLine("Print", 4, 5, 0, 7), "*", "one", "two"});
  const std::optional<TopicPage> page = PageForTopic(help, NoAux, "PRINT");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->lines.size(), 24u);
  const std::string title = page->lines[0];
  // The padding brings the menu to column 51 and leaves the colour marks out of the count, as they
  // take no room on screen: blank, start mark, five letters and end mark make 8, and 42 blanks
  // make 50.
  EXPECT_EQ(title, " \x11" + kTitleWhite + "PRINT" + kGrey + "\x10" + std::string(42, ' ') + MenuText());
  EXPECT_EQ(MenuText(), " \x11" "Contents\x10  \x11" "Index\x10  \x11" "Back\x10");
  EXPECT_EQ(MenuText().size(), 28u);
  EXPECT_EQ(page->lines[1], "\xF7" "02" + std::string(80, '\xCD') + kGrey);
  EXPECT_EQ(page->lines[2], "one");
  EXPECT_EQ(page->lines[3], "two");
  for (size_t i = 4; i < 24; ++i) EXPECT_EQ(page->lines[i], std::string(79, ' '));
  // The count covers title, rule and two text lines, but not the blank fill.
  EXPECT_EQ(page->TopicLineCount, 4);
  EXPECT_EQ(page->TipNumber, 7);
  EXPECT_EQ(page->TipNumberText, "   7");
}

TEST(PageBuilding, PageSizesAreWholeScreens) {
  // Each pair is the number of text lines and the page size expected. Title and rule add 2, and a
  // count that fills its last screen exactly still gets one more: 21 lines make 23 and fit in 24,
  // while 22 lines make 24 and take 48.
  const std::vector<std::pair<int, size_t>> cases = {{1, 24}, {21, 24}, {22, 48}, {23, 48}, {46, 72}, {100, 120}};
  for (const auto& [text_lines, size] : cases) {
    SCOPED_TRACE(text_lines);
    std::vector<std::string> lines = {"sig", IndexLine("T", 4, 3 + text_lines), "*"};
    for (int i = 0; i < text_lines; ++i) lines.push_back("line " + std::to_string(i));
    LineVector help(lines);
    const std::optional<TopicPage> page = PageForTopic(help, NoAux, "T");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->lines.size(), size);
    // Title and rule stand at 0 and 1, so the last text line, number text_lines - 1, is found at
    // text_lines + 1.
    EXPECT_EQ(page->lines[static_cast<size_t>(text_lines) + 1], "line " + std::to_string(text_lines - 1));
  }
  EXPECT_EQ(PageSize(24), 48);
  EXPECT_EQ(PageSize(25), 48);
  EXPECT_EQ(PageSize(48), 72);
}

TEST(PageBuilding, LongNamesGetNoPaddingAndTipZeroReadsAsZero) {
  // With its blank and two link marks this name takes 53 columns, past the 50 the padding aims
  // for, so the menu follows it directly.
  const std::string long_name(50, 'N');
  EXPECT_EQ(TitleLine(long_name), " \x11" + kTitleWhite + long_name + kGrey + "\x10" + MenuText());
  LineVector help({"sig", IndexLine("T", "4", "4", "0", "0000"), "*", "x"});
  const std::optional<TopicPage> page = PageForTopic(help, NoAux, "T");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->TipNumber, 0);
  // A tip of zero is normalised to a single "0" instead of keeping its field "0000"; other tips
  // keep the four-character form, such as "   7".
  EXPECT_EQ(page->TipNumberText, "0");
}

TEST(PageBuilding, EmptyPageHoldsTheLinksAndTheRule) {
  const std::vector<std::string> page = EmptyPage();
  ASSERT_EQ(page.size(), 24u);
  // With no topic name, 50 blanks stand in for the title, which puts the menu in the same column
  // 51 as on a page with a short name.
  EXPECT_EQ(page[0], std::string(50, ' ') + MenuText());
  EXPECT_EQ(page[1], RuleLine());
  EXPECT_EQ(page[23], std::string(79, ' '));
}

}  // namespace
}  // namespace help
