// Trimming, ReplaceText and RemoveChars, with the 8192-byte bound of results built in the work
// area.
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"
#include "util/text/text_edit.h"
#include "util/text/text_trim.h"

namespace {

// Checks trimming, replacing and removing on byte strings. The trim functions need nothing but the
// text and have no size bound. ReplaceText and RemoveChars take the Library, because their results
// are bounded by its work area and a cut is reported in LibError. The tables put a stale value in
// LibError before such a call, to show that a call that succeeds clears it.
class TextEdit : public ::testing::Test {
 protected:
  // The three members depend on one another in this order: the machine needs the directory and the
  // library needs the machine. C++ destroys them in reverse, so the directory outlives its users.
  testing_support::TempDir dir_;
  platform::Machine machine_{testing_support::TestProfile(dir_.path())};
  util::Library lib_{machine_, platform::FarPtr{0x2000, 0}};
};

TEST(TextTrim, TrimsNulTabAndBlankOnly) {
  // The explicit length 8 keeps the closing NUL, which a string built from the bare literal would
  // lose.
  const std::string padded = std::string(" \tabc d\0", 8);
  struct Case {
    const char* name;
    // All three trims share this signature, so one table can run them over the same padded text.
    std::string (*trim)(std::string_view);
    std::string input, expected;
  } cases[] = {
      {"both ends", util::TrimText, padded, "abc d"},
      {"left", util::TrimLeft, padded, std::string("abc d\0", 6)},
      {"right", util::TrimRight, padded, " \tabc d"},
      {"blanks only", util::TrimText, "    ", ""},
      {"empty", util::TrimText, "", ""},
      {"other control characters stay", util::TrimText, "\r x \n", "\r x \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.trim(c.input), c.expected);
  }
}

TEST(TextTrim, HasNoWorkAreaLimit) {
  // 20000 characters is well past the 8192 that bounds the replacing routines.
  const std::string big(20000, 'x');
  EXPECT_EQ(util::TrimText("  " + big + "  "), big);
}

TEST_F(TextEdit, ReplaceTextTable) {
  struct Case {
    const char* name;
    std::string text, find, replacement, expected;
    // Matches are counted from left to right, and the search goes on behind the replaced part. In
    // "aaa" the first "aa" becomes "b" and the lone "a" left over is kept, giving "ba" and 1. Text
    // just inserted is not searched again, so "a" may become "aa" without looping.
    int16_t expected_count;
  } cases[] = {
      {"case of letters ignored", "Tab tAB tab", "TAB", "x", "x x x", 3},
      {"occurrences do not overlap", "aaa", "aa", "b", "ba", 1},
      {"no match", "hello", "xyz", "q", "hello", 0},
      {"find longer than what is left", "abc", "bcd", "q", "abc", 0},
      {"replacement may be empty", "a-b-c", "-", "", "abc", 2},
      {"replacement may contain find", "ab", "a", "aa", "aab", 1},
      {"accented letters compare exactly", "\x8E\x84", "\x84", "x", "\x8Ex", 1},
      {"non-letters are not folded", "[{", "{", "x", "[x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No call can yield -7 as a count, so a count left unwritten would be noticed.
    int16_t count = -7;
    lib_.LibError = 5;
    // Only the letters A to Z match in either case. '[' and '{' differ by the same 20h as a
    // capital and its small letter, yet must stay distinct.
    EXPECT_EQ(util::ReplaceText(lib_, count, c.text, c.find, c.replacement), c.expected);
    EXPECT_EQ(count, c.expected_count);
    EXPECT_EQ(lib_.LibError, 0);
    EXPECT_EQ(lib_.ResultString, c.expected);
  }
}

TEST_F(TextEdit, ReplaceTextWithEmptyFindOrTextLeavesCount) {
  int16_t count = 42;
  EXPECT_EQ(util::ReplaceText(lib_, count, "abc", "", "x"), "abc");
  // Count is left as it was when there is nothing to search or to search for, so a caller has to
  // set it beforehand.
  EXPECT_EQ(count, 42);
  EXPECT_EQ(util::ReplaceText(lib_, count, "", "a", "x"), "");
  EXPECT_EQ(count, 42);
}

TEST_F(TextEdit, ReplaceTextStopsAtTheWorkAreaSize) {
  struct Case {
    const char* name;
    std::string text, find, replacement;
    size_t expected_size;
    int16_t expected_count, expected_error;
  } cases[] = {
      // 3000 matches of 3 bytes: the 2731st would pass 8192 and is counted but not stored.
      {"replacement not stored in part", std::string(3000, 'a'), "a", "xyz", 8190, 2731, -1},
      {"exactly full is no cut", std::string(4096, 'a'), "a", "xy", 8192, 4096, 0},
      {"plain characters cut at 8192", std::string(9000, 'b'), "a", "x", 8192, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t count = 0;
    const std::string& r = util::ReplaceText(lib_, count, c.text, c.find, c.replacement);
    EXPECT_EQ(r.size(), c.expected_size);
    // In the first case 2730 replacements fill 8190 bytes. The next one is counted, does not fit
    // and ends the scan, so the remaining 269 matches are missing from the count.
    EXPECT_EQ(count, c.expected_count);
    // The size does not tell a full result from a cut one: the second and third cases both give
    // 8192 bytes, with 0 and -1 here.
    EXPECT_EQ(lib_.LibError, c.expected_error);
  }
}

TEST_F(TextEdit, RemoveChars) {
  struct Case {
    const char* name;
    std::string text, set, expected;
  } cases[] = {
      {"brackets", "a(b)c", "()", "abc"},
      {"empty set keeps all", "abc", "", "abc"},
      {"empty text", "", "x", ""},
      {"everything removed", "aaa", "a", ""},
      {"NUL in the set", std::string("a\0b", 3), std::string("\0", 1), "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lib_.LibError = 3;
    EXPECT_EQ(util::RemoveChars(lib_, c.text, c.set), c.expected);
    EXPECT_EQ(lib_.LibError, 0);
  }
  // Nothing is removed from these 9000 characters, so the bound alone shortens the result.
  EXPECT_EQ(util::RemoveChars(lib_, std::string(9000, 'k'), "x").size(), 8192u);
  EXPECT_EQ(lib_.LibError, -1);
}

}  // namespace
