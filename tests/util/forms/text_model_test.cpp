// The line index kept up around edits agrees with one built from scratch.
#include "util/forms/text_model.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using forms::TextModel;

// Checks a text model that breaks lines only at CR LF and keeps its line starts current through
// edits. One test pins offsets by hand; the other two edit a model, load the resulting text into a
// second one with SetText and compare the two lists of starts. SetText thus serves as the
// reference, and the hand-checked offsets are what anchor it.
std::vector<int32_t> Starts(const TextModel& m) {
  std::vector<int32_t> s;
  for (int i = 0; i < m.LineCount(); ++i) s.push_back(m.LineStart(i));
  return s;
}

TEST(TextModel, LinesEndOnlyAtCrLf) {
  TextModel m;
  m.SetText("ab\r\ncd\re\nf\r\n");
  ASSERT_EQ(m.LineCount(), 3);
  EXPECT_EQ(m.LineStart(1), 4);
  EXPECT_EQ(m.LineEnd(1), 10);  // "cd\re\nf": a lone CR and a lone LF are characters
  EXPECT_EQ(m.LineStart(2), 12);
  EXPECT_EQ(m.LineEnd(2), 12);
  EXPECT_EQ(m.LineOf(3), 0) << "between CR and LF belongs to the line it ends";
  EXPECT_EQ(m.LineOf(4), 1);
}

TEST(TextModel, EditsThatMakeAndBreakPairs) {
  struct Case {
    const char* name;
    const char* before;
    int32_t pos, count;
    const char* with;
  };
  // Positions count characters from 0. In the first row, deleting the x at 2 from "a\rx\nb" brings
  // CR and LF together, so a new line starts at 3.
  const Case cases[] = {
      {"join CR and LF by deleting between", "a\rx\nb", 2, 1, ""},
      {"split a pair by inserting", "a\r\nb", 2, 0, "x"},
      {"LF after a CR", "a\rb", 2, 0, "\n"},
      {"CR before an LF", "a\nb", 1, 0, "\r"},
      {"delete a whole line", "1\r\n2\r\n3", 3, 3, ""},
      {"replace across lines", "one\r\ntwo\r\nthree", 2, 8, "X\r\nY"},
      {"at the start", "\r\nx", 0, 0, "\r\n"},
      {"at the end", "x\r", 2, 0, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.before);
    m.Replace(c.pos, c.count, c.with);
    TextModel fresh;
    fresh.SetText(m.text());
    EXPECT_EQ(Starts(m), Starts(fresh));
  }
}

TEST(TextModel, RandomEditsKeepTheIndex) {
  std::mt19937 rng(7);
  const char alphabet[] = {'a', '\r', '\n', 'b'};
  TextModel m;
  for (int i = 0; i < 3000; ++i) {
    int32_t pos = m.length() ? static_cast<int32_t>(rng() % (m.length() + 1)) : 0;
    // pos can equal the length while count is 2, so Replace also meets ranges that run past the
    // end.
    int32_t count = static_cast<int32_t>(rng() % 3);
    std::string with;
    for (int n = static_cast<int>(rng() % 4); n > 0; --n) with.push_back(alphabet[rng() % 4]);
    m.Replace(pos, count, with);
    TextModel fresh;
    fresh.SetText(m.text());
    // The model carries over from edit to edit, so the loop stops at the first mismatch.
    ASSERT_EQ(Starts(m), Starts(fresh)) << "after edit " << i;
  }
}

}  // namespace
