// The find-and-change engine on texts alone: the hit rule and the window scopes, through a host
// that holds one edit box's text and records what the engine reports.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editor/search_engine.h"

namespace {

using editor::SearchState;
using editor::VerifyAnswer;

// Offsets reach this host counted from 0 while the engine's positions start at 1, so a hit at
// position 4 arrives as Select(3, length). A replacement takes two calls, Select and then
// ReplaceSelection, because the second one acts on whatever range the first one left. The tests
// read text, sel_start and events directly after a run.
class TextHost final : public editor::SearchHost {
 public:
  explicit TextHost(std::string text) : text(std::move(text)) {}

  std::string EditText() override { return text; }
  void Select(int32_t offset, int32_t length) override {
    sel_start = offset;
    sel_length = length;
  }
  // Leaves an empty selection behind the inserted text: with 0 and 2 selected in "abab", putting
  // in "X" gives "Xab" with sel_start 1. A second call without a new Select would therefore insert
  // rather than replace.
  void ReplaceSelection(std::string_view with) override {
    text.replace(static_cast<size_t>(sel_start), static_cast<size_t>(sel_length), with);
    sel_start += static_cast<int32_t>(with.size());
    sel_length = 0;
  }
  VerifyAnswer AskVerify() override {
    events.push_back("ask");
    // When the scripted answers run out the host cancels, so an engine that asks once too often
    // stops, and the extra "ask" makes the event comparison fail.
    if (answers.empty()) return VerifyAnswer::Cancel;
    const VerifyAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ErrorCue() override { events.push_back("cue"); }
  void ReportNoMatches() override { events.push_back("no matches"); }
  void ReportCanceled() override { events.push_back("canceled"); }
  void ReportCapacity() override { events.push_back("capacity"); }
  // There is one window, with no further subroutine or module, so a run can't move on to other
  // text.
  std::optional<int32_t> NextWindow(int32_t, int32_t, int32_t) override { return std::nullopt; }
  bool NextSub(SearchState&) override { return false; }
  bool NextModule(SearchState&) override { return false; }
  // No table here expects "end", so a call of EndSearch in the window or selection scope fails the
  // case.
  void EndSearch(SearchState&) override { events.push_back("end"); }

  std::string text;
  int32_t sel_start = 0, sel_length = 0;
  std::deque<VerifyAnswer> answers;
  std::vector<std::string> events;
};

// Sets up a find over the whole text from the 1-based position pos. The text is a copy apart from
// the host's, so callers must give both the same one; a change run also needs ChangeText, and the
// selection scope its two bounds.
SearchState WindowSearch(const std::string& text, const std::string& find, int32_t pos) {
  SearchState st;
  st.Scope = "WINDOW";
  st.FindText = find;
  st.SearchText = text;
  st.SearchPos = pos;
  return st;
}

// Find, then F3 as often as asked: the selection after each run.
std::vector<int32_t> FindAndRepeat(TextHost& host, SearchState& st, int repeats) {
  std::vector<int32_t> starts;
  for (int i = 0; i <= repeats; ++i) {
    if (i > 0) {
      // The engine leaves SearchPos on the hit, so one step further still finds an overlapping
      // one: in "xxx" the hits for "xx" are at positions 1 and 2.
      ++st.SearchPos;
      st.SearchText = host.text;
    }
    // An offset no hit can have, so a run that selects nothing shows up as -1 instead of repeating
    // the previous start.
    host.sel_start = -1;
    editor::SearchAndChange(st, false, host);
    starts.push_back(host.sel_start);
  }
  return starts;
}

TEST(SearchEngine, HitRule) {
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    // from and expected are 1-based positions, and expected 0 means no hit. first and last bound
    // the region, both 0 meaning none. In "ab ab ab" the hit at position 4 covers 4 and 5, so it
    // counts with last 6 but not with last 4.
    int32_t from, first, last, expected;
  } cases[] = {
      {"at the first character", "abcab", "ab", 1, 0, 0, 1},
      {"the next one from behind the first", "abcab", "ab", 2, 0, 0, 4},
      {"case matters", "AB ab", "ab", 1, 0, 0, 4},
      {"none behind the position", "abcab", "ab", 5, 0, 0, 0},
      {"a position past the text", "abc", "c", 9, 0, 0, 0},
      {"a hit must begin inside the region", "ab ab ab", "ab", 1, 3, 8, 4},
      {"a hit must end inside the region", "ab ab ab", "ab", 1, 3, 6, 4},
      {"a hit running over the region's end", "ab ab ab", "ab", 1, 3, 4, 0},
      {"an empty find text finds nothing", "abc", "", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editor::FindHit(c.text, c.find, c.from, c.first, c.last), c.expected);
  }
}

TEST(SearchEngine, FindAndRepeatInTheWindow) {
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    int32_t pos;
    int repeats;
    std::vector<int32_t> starts;  // selection start after each run, -1 when nothing was selected
    // Collected over all the runs of a case, not for each: "xxx" searched three times gives a
    // single cue, from the wrap of the third run.
    std::vector<std::string> events;
  } cases[] = {
      {"a text that begins with the find text", "abc", "ab", 1, 0, {0}, {}},
      {"two equal characters in three: F3 moves by one, then wraps", "xxx", "xx", 1, 2, {0, 1, 0}, {"cue"}},
      {"a hit on the last character: F3 ends at once", "abc", "c", 1, 1, {2, -1}, {}},
      {"caret at offset 0 finds position 1", "a b", "a", 1, 0, {0}, {}},
      {"caret behind the text ends silently", "a b", "a", 4, 0, {-1}, {}},
      {"nothing there", "abc", "z", 1, 0, {-1}, {"no matches"}},
      {"F3 after the only hit wraps back to it", "abc", "b", 1, 1, {1, 1}, {"cue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextHost host(c.text);
    SearchState st = WindowSearch(c.text, c.find, c.pos);
    EXPECT_EQ(FindAndRepeat(host, st, c.repeats), c.starts);
    EXPECT_EQ(host.events, c.events);
  }
}

// The search goes on behind each replacement, never inside it; otherwise turning "a" into "aa"
// would not end. A hit answered No is stepped over even when the replacement is empty: "aa" with
// No and then Yes keeps the first character and deletes the second.
TEST(SearchEngine, ChangeInTheWindowAndTheSelection) {
  using A = VerifyAnswer;
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    const char* change;
    std::string scope;
    // Both bounds are 1-based and inclusive: 4 to 8 in "ab ab ab ab" takes in the second and third
    // "ab".
    int32_t sel_first, sel_last;  // the region for "SELT"
    bool verify;
    std::vector<A> answers;
    const char* expected;
    std::vector<std::string> events;
    // The region's end follows the change in length. Two replacements of "ab" by "abab" move it
    // from 8 to 12, and one by "X" moves it from 4 to 3, which leaves the next hit, at positions 3
    // and 4, outside.
    int32_t region_end;
  } cases[] = {
      {"a character into itself doubled", "aaa", "a", "aa", "WINDOW", 0, 0, false, {}, "aaaaaa", {}, 0},
      {"every hit without Verify", "one two one", "one", "1", "WINDOW", 0, 0, false, {}, "1 two 1", {}, 0},
      {"Verify answered No every time", "abab", "ab", "X", "WINDOW", 0, 0, true, {A::No, A::No}, "abab",
       {"ask", "ask"}, 0},
      {"No with an empty replacement is not offered again", "aa", "a", "", "WINDOW", 0, 0, true, {A::No, A::Yes},
       "a", {"ask", "ask"}, 0},
      {"Cancel stops and keeps what was changed", "a a a", "a", "b", "WINDOW", 0, 0, true, {A::Yes, A::Cancel},
       "b a a", {"ask", "ask", "canceled"}, 0},
      {"nothing to change", "abc", "z", "y", "WINDOW", 0, 0, false, {}, "abc", {"no matches"}, 0},
      {"only hits inside the selection, its end moving", "ab ab ab ab", "ab", "abab", "SELT", 4, 8, false, {},
       "ab abab abab ab", {}, 12},
      {"a hit at the end ends the change with nothing said", "ab ab", "ab", "X", "WINDOW", 0, 0, false, {},
       "X X", {}, 0},
      {"a hit over the selection's end stays", "ab ab ab", "ab", "X", "SELT", 1, 4, false, {}, "X ab ab", {"cue"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextHost host(c.text);
    host.answers.assign(c.answers.begin(), c.answers.end());
    // A selection is searched from its own first position, a window from position 1.
    SearchState st = WindowSearch(c.text, c.find, c.scope == "SELT" ? c.sel_first : 1);
    st.Scope = c.scope;
    st.SelStartAtOpen = c.sel_first;
    st.SelEndAtOpen = c.sel_last;
    st.ChangeText = c.change;
    st.VerifyChange = c.verify ? "YES" : "NO";
    editor::SearchAndChange(st, true, host);
    EXPECT_EQ(host.text, c.expected);
    EXPECT_EQ(host.events, c.events);
    // Window rows carry a region end of 0 only to fill the column; it is not compared.
    if (c.scope == "SELT") {
      EXPECT_EQ(st.SelEndAtOpen, c.region_end);
    }
  }
}

TEST(SearchEngine, ChangeStopsAtTheCapacity) {
  // The dots never match "a", so the only three hits lie in the last three characters, and the
  // text starts 9 characters below the capacity.
  const std::string lead(editor::kChangeCapacity - 12, '.');
  TextHost host(lead + "aaa");
  SearchState st = WindowSearch(host.text, "a", 1);
  st.ChangeText = std::string(5, 'b');
  editor::SearchAndChange(st, true, host);
  // Each replacement adds four characters: two bring the text to 23999, the third would pass.
  EXPECT_EQ(host.text.size(), lead.size() + 11);
  // Two replacements of five characters and the untouched third "a" make up the 11. The change
  // that would not fit is left out whole, not cut short.
  EXPECT_EQ(host.text.substr(lead.size()), "bbbbbbbbbba");
  EXPECT_EQ(host.events, std::vector<std::string>{"capacity"});
}

// The old search position is carried over by its distance from the end of the searched text:
// position 300 of 300 becomes 100 of 100. The result is the later of that and the place where a
// hit could still straddle the join, 101 - 3 = 98 for four characters, but it stays between 1 and
// one past the searched text.
TEST(SearchEngine, ResumePositionInTheNextWindow) {
  struct Case {
    const char* name;
    int32_t searched, old_length, old_pos, find_length;
    bool follows;
    int32_t expected;
  } cases[] = {
      // 100 characters searched, joined to the rest by a line end the old window did not hold.
      {"a one-character find text starts at the line end", 102, 300, 1, 1, true, 101},
      {"a longer one starts its length - 1 before", 102, 300, 1, 4, true, 98},
      {"never before the old search position", 102, 300, 300, 4, true, 100},
      {"behind the old text altogether", 102, 300, 302, 4, true, 101},
      {"nothing of the old window left", 0, 300, 1, 4, true, 1},
      {"the new window is all searched text", 100, 300, 1, 4, false, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The argument order differs from the table's columns: follows comes second in the call and
    // last in the rows.
    EXPECT_EQ(editor::ResumePosition(c.searched, c.follows, c.old_length, c.old_pos, c.find_length), c.expected);
  }
}

}  // namespace
