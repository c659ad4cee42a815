// The word tables, the names under which F1 asks for their words, and the word-list items.
#include <gtest/gtest.h>

#include "help/compiler/ppl_words.h"

namespace {

using help_compiler::ParseWordTable;
using help_compiler::WordKind;
using help_compiler::WordList;
using help_compiler::WordTables;

// Parses small word tables, one call for each kind of word, and checks the fields, the errors and
// the lists made from them. A line is split at tabs, and its kind decides how many fields it must
// have. Successive calls append to the same WordTables, so words keep the order of the calls and
// of their lines. WordListItems then picks and sorts the names for one list.
TEST(WordTables, ReadsEachKindsFields) {
  WordTables tables;
  ParseWordTable(WordKind::kStatement, "ADJTIME\t1.00\tINTEGER minutes\r\nBEEP\t1.00\t\n",
                 "statements.tsv", tables);
  ParseWordTable(WordKind::kFunction, "LEFT\t1.00\tBIGSTR str, INTEGER count\tSTRING\n",
                 "functions.tsv", tables);
  ParseWordTable(WordKind::kConstant, "TRUE\t0x0001", "constants.tsv", tables);
  ParseWordTable(WordKind::kMacro, "@USER@\n\n@DELAY:nn@\n", "macros.txt", tables);
  ASSERT_TRUE(tables.errors.empty());
  // Two statements, one function, one constant and two macros; the blank line between the macros
  // adds no word.
  ASSERT_EQ(tables.words.size(), 6u);
  EXPECT_EQ(tables.words[0].parameters, "INTEGER minutes");
  // The tab at the end of the BEEP line gives an empty third field, which is valid and counts as
  // present.
  EXPECT_EQ(tables.words[1].parameters, "");
  EXPECT_EQ(tables.words[2].return_type, "STRING");
  EXPECT_EQ(tables.words[3].value, "0x0001");
  EXPECT_EQ(tables.words[5].name, "@DELAY:nn@");
}

// The function line has 3 fields where 4 are needed, the constant 3 where 2 are. Brackets are
// refused in a name because the word list adds "()" to functions itself.
TEST(WordTables, ReportsBadLinesWithTheirPlace) {
  struct Case {
    const char* name;
    WordKind kind;
    const char* text;
    const char* expected;
  } const cases[] = {
      {"too few fields", WordKind::kFunction, "LEFT\t1.00\tSTRING s\n", "t.tsv:1: expected 4"},
      {"too many fields", WordKind::kConstant, "X\t1\t2\n", "t.tsv:1: expected 2"},
      {"blank in a name", WordKind::kMacro, "@A@\n@B C@\n", "t.tsv:2: a name of printable"},
      {"bracket in a name", WordKind::kStatement, "F()\t1.00\t\n", "t.tsv:1: a name of printable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordTables tables;
    ParseWordTable(c.kind, c.text, "t.tsv", tables);
    // One error also shows that the good line "@A@" before the bad macro is not reported.
    ASSERT_EQ(tables.errors.size(), 1u);
    EXPECT_EQ(tables.errors[0].rfind(c.expected, 0), 0u) << tables.errors[0];
  }
}

// ACCOUNT is both a statement and a function and gives two items, the bare name sorting before the
// one with "()". The constant TRUE goes into neither list, and @WHO@, given twice, is listed once.
TEST(WordLists, FunctionsAsCallsSortedOnceStatementsBesideThem) {
  WordTables tables;
  ParseWordTable(WordKind::kStatement, "PRINT\t1.00\t\nACCOUNT\t3.00\t\n", "s", tables);
  ParseWordTable(WordKind::kFunction, "ACCOUNT\t3.00\t\tINTEGER\nABS\t1.00\t\tINTEGER\n", "f", tables);
  ParseWordTable(WordKind::kConstant, "TRUE\t1\n", "c", tables);
  ParseWordTable(WordKind::kMacro, "@WHO@\n@BEEP@\n@WHO@\n", "m", tables);
  EXPECT_EQ(help_compiler::WordListItems(tables.words, WordList::kPplCommands),
            (std::vector<std::string>{"ABS()", "ACCOUNT", "ACCOUNT()", "PRINT"}));
  EXPECT_EQ(help_compiler::WordListItems(tables.words, WordList::kPcbMacros),
            (std::vector<std::string>{"@BEEP@", "@WHO@"}));
}

}  // namespace
