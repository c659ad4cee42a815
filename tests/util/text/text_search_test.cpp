// Field counts, character searches (never outside the text), integer helpers and month names.
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"
#include "util/text/small_helpers.h"
#include "util/text/text_search.h"

namespace {

// Checks the counting and searching routines and a few small helpers. Positions count from 1, and
// 0 means not found, also when the start lies outside the text. The searches work on the text
// alone; the month names additionally need a Library, which is why that test builds a machine.
TEST(TextSearch, CountFields) {
  struct Case {
    const char* name;
    // Blanks, tabs and NULs before a field are padding unless they are delimiters themselves, and
    // a stretch without other content is no field. A line feed is not padding: "a\r\n\r\n  \r\nb"
    // split at CR has the fields "a", LF, LF with two blanks, and LF with "b", which makes 4.
    std::string text, delimiters;
    int16_t expected;
  } cases[] = {
      {"empty text", "", ",", 0},
      {"empty delimiters", "a", "", -1},
      {"padding before fields is skipped", "  ,a, b ,", ",", 2},
      {"blank inside a field belongs to it", "a b,,c", ",", 2},
      {"blank as a delimiter", "a b,,c", " ,", 3},
      {"tab and NUL are padding", std::string("\t\0x", 3), ";", 1},
      {"lines of an edit box by CR", "a\r\n\r\n  \r\nb", "\r", 4},
      {"a run of padding alone is no field", "x\r \t\ry\r", "\r", 2},
      {"two delimiters, padding alone", "a \r\n \n b", "\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::CountFields(c.text, c.delimiters), c.expected);
  }
}

TEST(TextSearch, InStrChr) {
  struct Case {
    const char* name;
    // The code is a 16-bit value of which the low byte counts: 0x142 looks for 0x42, the letter B.
    int16_t start, code;
    std::string text;
    // The result counts from the beginning of the text, not from start: searching "A.B.C" from 3
    // finds the dot at 4.
    int16_t expected;
  } cases[] = {
      {"start 0 counts as 1", 0, 46, "A.B", 2},
      {"from a later start", 3, 46, "A.B.C", 4},
      {"start on the match", 2, 46, "A.B", 2},
      {"start beyond the end", 4, 46, "A.B", 0},
      {"negative start", -1, 46, "A.B", 0},
      {"empty text", 1, 46, "", 0},
      {"only the low byte of the code", 1, 0x142, "xBx", 2},
      {"not there", 1, 'z', "abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::InStrChr(c.start, c.code, c.text), c.expected);
  }
}

TEST(TextSearch, InStrChrRevStaysInsideTheText) {
  struct Case {
    const char* name;
    // The search begins at length - skip + 1 and runs to the left. For "A.B.C", skip 2 begins at 4
    // and misses the C, and skip 6 would begin at 0. A skip of -3 would begin at 9, behind the
    // end, so it has to be refused too.
    int16_t skip, code;
    std::string text;
    int16_t expected;
  } cases[] = {
      {"skip 1: the last occurrence", 1, 46, "A.B.C", 4},
      {"skip 0 counts as 1", 0, 46, "A.B.C", 4},
      {"last character skipped", 2, 67, "A.B.C", 0},
      {"match on the first character", 5, 'A', "A.B.C", 1},
      {"skip of the whole length", 5, 'C', "A.B.C", 0},
      {"skip beyond the text", 6, 'A', "A.B.C", 0},
      {"negative skip would start behind the end", -3, 'C', "A.B.C", 0},
      {"empty text", 1, 'A', "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(util::InStrChrRev(c.skip, c.code, c.text), c.expected);
  }
}

TEST(TextSearch, FindFirstOfSetsThePositionInTheSet) {
  struct Case {
    const char* name;
    int16_t start;
    std::string set, text;
    int16_t expected, expected_start;
  } cases[] = {
      {"found", 1, ".,;:\\/|", "NAME.X", 5, 1},
      {"not found leaves start", 1, ".,;:\\/|", "NAME", 0, 1},
      {"position in the set", 0, ".,;:\\/|", "A\\B", 2, 5},
      {"start beyond the text", 9, ".", "A.B", 0, 9},
      {"negative start", -2, ".", "A.B", 0, -2},
      {"empty set", 1, "", "A.B", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call may write to start, so it gets a copy and the table entry stays const.
    int16_t start = c.start;
    EXPECT_EQ(util::FindFirstOf(start, c.set, c.text), c.expected);
    // After a match, start holds the place of the found character within the set: the backslash in
    // "A\B" is the fifth of the set, so 1-based 5 replaces the 0. A caller that searches on must
    // set start anew, since it no longer refers to the text.
    EXPECT_EQ(start, c.expected_start);
  }
}

TEST(SmallHelpers, Integers) {
  // The arguments are the low bound, the value and the high bound, in that order.
  EXPECT_EQ(util::ClampInt(1, 0, 10), 1);
  EXPECT_EQ(util::ClampInt(1, 11, 10), 10);
  EXPECT_EQ(util::ClampInt(1, 5, 10), 5);
  EXPECT_EQ(util::MaxInt(-3, 2), 2);
  EXPECT_EQ(util::MinInt(-3, 2), -3);
  util::NoOperation();
}

TEST(SmallHelpers, MonthNames) {
  testing_support::TempDir dir;
  platform::Machine machine(testing_support::TestProfile(dir.path()));
  util::Library lib(machine, platform::FarPtr{0x2000, 0});
  struct Case {
    int16_t month;
    std::string name, abbrev;
  } cases[] = {{1, "January", "Jan"}, {2, "February", "Feb"}, {9, "September", "Sep"},
               {12, "December", "Dec"}, {0, "", ""}, {13, "", ""}, {-1, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    // A month outside 1 to 12 gives an empty text for both forms rather than an error.
    EXPECT_EQ(util::MonthName(lib, c.month), c.name);
    EXPECT_EQ(util::MonthAbbrev(lib, c.month), c.abbrev);
  }
}

}  // namespace
