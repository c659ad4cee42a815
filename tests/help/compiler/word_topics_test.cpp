// The pages made for the PPL words: the facts from the tables around the writer's text, the
// links to the words that share a text or a name, and the faults of the word files.
#include <gtest/gtest.h>

#include "help/compiler/word_topics.h"

namespace {

using namespace help_compiler;

// Builds word tables and writer's texts from short strings in memory, runs the page maker on them
// and compares the finished pages line by line. Words supplies one table set shared by two of the
// tests, Texts parses the writer's part, and Find picks a page out of the result. The remaining
// tests cover the wrapping of long parameter lists, the faults found in the texts and the letter
// indexes.
std::vector<PplWord> Words() {
  WordTables tables;
  ParseWordTable(WordKind::kStatement, "ACCOUNT\t3.00\tINTEGER field, INTEGER value\n"
                                       "LANG\t?\tINTEGER language\n", "s", tables);
  // The four function rows differ in what they leave empty: LEFT lacks the return type, RIGHT the
  // parameters, TOLONG both as well as the version. Each gap leads to its own wording on the page.
  ParseWordTable(WordKind::kFunction, "ACCOUNT\t3.00\tINTEGER field\tINTEGER\n"
                                      "LEFT\t1.00\tBIGSTR str, INTEGER count\t\n"
                                      "RIGHT\t1.00\t\tSTRING\n"
                                      "TOLONG\t?\t\t\n", "f", tables);
  ParseWordTable(WordKind::kConstant, "LANG\t0x0004\n", "c", tables);
  // A non-void function cannot use the ASSERT macros, so a faulty table is reported here and the
  // words are still returned.
  EXPECT_TRUE(tables.errors.empty());
  return tables.words;
}

SourceSet Texts(const char* text) {
  SourceSet set;
  // The name "w.txt" comes back in the messages about faulty texts, followed by the line number.
  ParseHelpSource(text, "w.txt", SourceKind::kWordTexts, set);
  return set;
}

// The pointer leads into the set passed in, so that set must outlive it. A missing page is
// recorded as a failure and gives null, which is why callers check for null before they read the
// page.
const SourceTopic* Find(const WordTopicSet& set, const std::string& name) {
  for (const SourceTopic& topic : set.topics) {
    // Only the first name is compared, so a page cannot be found by a further name. A topic with
    // an empty name list would break the call to front().
    if (topic.names.front() == name) return &topic;
  }
  ADD_FAILURE() << name << " has no page";
  return nullptr;
}

// ACCOUNT and ACCOUNT() are separate words with separate texts. LEFT() and RIGHT() share one text
// but keep a page each, and LANG is one name with two meanings.
TEST(WordTopics, FactsTextAndLinks) {
  const WordTopicSet set = MakeWordTopics(
      Words(), Texts("@@ ACCOUNT\nChanges a field.\n@@ LEFT() RIGHT()\nCut a text.\n"
                     "@@ LANG\nTwo meanings.\n@@ TOLONG()\nA long.\n@@ ACCOUNT()\nGives a field; see [[ACCOUNT]].\n"));
  EXPECT_TRUE(set.errors.empty());
  EXPECT_TRUE(set.words_without_text.empty());
  // Seven words go in; the two LANG entries merge, which leaves six pages.
  ASSERT_EQ(set.topics.size(), 6u);  // the statement and the constant LANG share a page

  const SourceTopic* account = Find(set, "ACCOUNT");
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->aux, AuxFileOfKind(WordKind::kStatement));
  EXPECT_EQ(account->hint, kWordPageHint);
  EXPECT_EQ(account->lines, (std::vector<std::string>{
                                "{{0B}}ACCOUNT{{}}  statement, since PPL 3.00",
                                "Parameters:  INTEGER field, INTEGER value",
                                "",
                                "Changes a field.",
                                "",
                                "See also:    [[ACCOUNT()]]",
                                "All words:   [[PPL STATEMENTS]]",
                            }));
  // A link the writer already gave is not repeated under "See also".
  const SourceTopic* account_function = Find(set, "ACCOUNT()");
  ASSERT_NE(account_function, nullptr);
  EXPECT_EQ(account_function->lines[2], "Returns:     INTEGER");
  EXPECT_EQ(account_function->lines.back(), "All words:   [[PPL FUNCTIONS]]");
  // The line before the last is blank instead of "See also", because the text itself already links
  // to [[ACCOUNT]].
  EXPECT_EQ(account_function->lines[account_function->lines.size() - 2], "");

  const SourceTopic* left = Find(set, "LEFT()");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->lines[2], "Returns:     (type not recorded)");
  const SourceTopic* right = Find(set, "RIGHT()");
  ASSERT_NE(right, nullptr);
  // An empty parameter field next to a known return type means that the function takes none. With
  // both fields empty, as for TOLONG(), the parameters count as not recorded.
  EXPECT_EQ(right->lines[1], "Parameters:  none");
  EXPECT_EQ(left->lines[left->lines.size() - 2], "See also:    [[RIGHT()]]");

  const SourceTopic* to_long = Find(set, "TOLONG()");
  ASSERT_NE(to_long, nullptr);
  EXPECT_EQ(to_long->lines[1], "Parameters:  (not recorded)");

  const SourceTopic* lang = Find(set, "LANG");
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(lang->lines[0],
            "{{0B}}LANG{{}}  statement, the PPL version that brought it is not known");
  EXPECT_EQ(lang->lines[2], "{{0B}}LANG{{}}  constant, value 0x0004 (4)");
  EXPECT_EQ(lang->lines.back(), "All words:   [[PPL STATEMENTS]]  [[PPL CONSTANTS]]");
}

// The nine parameters take 126 characters and the label 13 more, far above the 79 allowed on a
// line.
TEST(WordTopics, LongParametersWrapUnderTheirLabel) {
  WordTables tables;
  ParseWordTable(WordKind::kStatement,
                 "MESSAGE\t1.00\tINTEGER conf, STRING to, STRING from, STRING subject, STRING sec, "
                 "DATE packdate, BOOLEAN retreceipt, BOOLEAN echo, STRING file\n", "s", tables);
  const WordTopicSet set = MakeWordTopics(tables.words, Texts("@@ MESSAGE\nPosts.\n"));
  ASSERT_EQ(set.topics.size(), 1u);
  const std::vector<std::string>& lines = set.topics[0].lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_LE(lines[1].size(), 79u);
  EXPECT_TRUE(lines[1].starts_with("Parameters:  INTEGER conf,"));
  // The 13 blanks are the width of "Parameters:" with its two spaces, so the continued list stands
  // under the first parameter.
  EXPECT_TRUE(lines[2].starts_with("             "));
  EXPECT_TRUE(lines[2].ends_with("STRING file"));
}

TEST(WordTopics, FaultsOfTheWordFiles) {
  const WordTopicSet set = MakeWordTopics(
      Words(), Texts("@@ ACCOUNT PRINT\nx\n@@ ACCOUNT\ny\n@@ left()\nz\n"));
  EXPECT_EQ(set.errors, (std::vector<std::string>{
                            "w.txt:1: \"PRINT\" is no word of the tables",
                            "w.txt:3: \"ACCOUNT\" has a text already, at w.txt:1",
                        }));
  // Names are matched without regard to case; the rest have no text.
  EXPECT_EQ(set.words_without_text, (std::vector<std::string>{"LANG", "ACCOUNT()", "RIGHT()", "TOLONG()"}));
}

// The tables decide the group: LEFT() and @LIST@ are words in them, LINE DRAW is not and counts as
// help on the system.
TEST(WordTopics, LetterIndexesListHelpTopicsThenWords) {
  SourceTopic editor;
  editor.names = {"LINE DRAW"};
  SourceTopic macro;
  macro.names = {"@LIST@"};
  SourceTopic word;
  word.names = {"LEFT()"};
  WordTables tables;
  ParseWordTable(WordKind::kFunction, "LEFT\t1.00\t\tSTRING\n", "f", tables);
  ParseWordTable(WordKind::kMacro, "@LIST@\n", "m", tables);
  // The topics go in out of order on purpose; the page must list @LIST@ before LEFT().
  const std::vector<SourceTopic> indexes = MakeLetterIndexes({word, editor, macro}, tables.words);
  ASSERT_EQ(indexes.size(), 26u);
  // The indexes run from A to Z, so L is at 11. @LIST@ belongs here because its leading @ does not
  // count as its first letter.
  const SourceTopic& l_index = indexes['L' - 'A'];
  EXPECT_EQ(l_index.names.front(), "L INDEX");
  EXPECT_EQ(l_index.lines, (std::vector<std::string>{
                               "Topics that begin with the letter L (back to the [[Index]]):",
                               "",
                               "{{0B}}Help on the system{{}}",
                               "  [[LINE DRAW]]",
                               "",
                               "{{0B}}PPL words and @-macros{{}}",
                               "  [[@LIST@]]  [[LEFT()]]",
                           }));
  // A letter without topics still has its page, so the position of each letter holds.
  EXPECT_EQ(indexes['Q' - 'A'].lines.size(), 1u);
}

}  // namespace
