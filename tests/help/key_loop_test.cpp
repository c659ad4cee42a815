// The key and mouse loop: links followed by Enter, F1 and clicks, the function keys, the legend's
// zones, Tab and letter jumps with their wraps, moves at the page's edges.
#include "help/key_loop.h"

#include <gtest/gtest.h>

#include "help/topic_under_cursor.h"
#include "tests/help/help_fixture.h"

namespace help {
namespace {

using help_testing::BuildHelpFiles;
using help_testing::HelpRun;
using help_testing::Input;
using help_testing::Key;
using help_testing::LeftClick;
using help_testing::RightClick;

// Plays keys and mouse clicks to the running viewer and checks which topic, top line and cursor
// position result, with error cues counted where a move is refused. Rows and columns count from 1;
// a page has its title on row 1, its text from row 3 and the legend on row 25. The expected cells
// follow from the small help file made in SetUp, so a change to its texts shifts the coordinates
// in the tests. Names under the cursor are also tested directly, without a viewer.
constexpr uint16_t kEnter = 0x1C0D, kTab = 0x0F09, kF1 = 0x3B00, kF3 = 0x3D00, kF4 = 0x3E00, kF5 = 0x3F00,
                   kF6 = 0x4000, kF10 = 0x4400, kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00,
                   kPgDn = 0x5100, kPgUp = 0x4900, kCtrlEnd = 0x7500, kHome = 0x4700;

// The column counts from 1, like the cursor's.
struct NameCase {
  std::string label;
  std::string row;
  int column;
  std::string name;
};

// In this row the link marks stand at columns 5 and 17, and both belong to the link. A link
// without an end mark runs to the end of the row, and an end mark later in the row does not turn
// an earlier word into a link.
TEST(TopicUnderCursor, NamesTheLinkTheCursorStandsInElseTheWord) {
  const std::string row = "see \x11Print Setup\x10 and words here";
  const std::vector<NameCase> cases = {
      {"on the link start", row, 5, "PRINT SETUP"},
      {"inside the link", row, 12, "PRINT SETUP"},
      {"on the link end", row, 17, "PRINT SETUP"},
      {"a word after the link is that word", row, 23, "WORDS"},
      {"a word before a link end later on the row", "plain word then \x11LINK\x10", 8, "WORD"},
      {"a blank is no word", row, 4, ""},
      {"a word at the row's start", row, 2, "SEE"},
      {"a link that runs past the row", "x \x11LONG LINK", 6, "LONG LINK"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(NameAt(c.row, c.column), c.name);
  }
}

class KeyLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> long_text;
    for (int i = 1; i <= 60; ++i) long_text.push_back("long line " + std::to_string(i));
    long_text[30] = "middle \x11PRINT\x10 link";
    // The 12 on CONTENTS is its tip number, which leads to HINT12. In INDEX the colour codes take
    // no room on screen, so A, B, K and 7 show at columns 1, 3, 5 and 7.
    run.PutHelpFiles(BuildHelpFiles({
        {"CONTENTS", {"Go to \x11PRINT\x10 or \x11INDEX\x10 now.", "No link on this row.", "Hints: \x11HINTS\x10"}, 0, 12},
        {"PRINT", {"the print page", "one \x11MORE\x10 link"}},
        {"INDEX", {"\xF7" "0EA B K 7\xF7" "07 letters"}},
        {"HELP ON HELP", {"keys"}},
        {"HINT12", {"tip twelve"}},
        {"NOTHING", {"nothing here"}},
        {"INDEX BOX", {"about the box"}},
        {"K INDEX", {"words with K"}},
        {"LONG", long_text},
    }));
  }
  // The assertion leaves only this helper, not the test that called it; the failure is still
  // recorded.
  void StartOn(const std::string& topic) {
    run.Start(topic);
    ASSERT_TRUE(run.Startup());
  }
  std::string Title() {
    const std::string row = run.Row(1);
    // The name starts at column 3, after a blank and the link mark. For PRINT the end mark is at
    // index 7, which gives a length of 5.
    return row.substr(2, row.find('\x10') - 2);
  }
  HelpRun run;
};

TEST_F(KeyLoopTest, EnterAndClicksFollowLinks) {
  struct Case {
    std::string label;
    std::vector<Input> script;
    std::string shown;
  };
  auto concat = [](std::vector<Input> a, const std::vector<Input>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // On row 3 of CONTENTS the PRINT link covers columns 7 to 13 and INDEX 18 to 24. The first
  // script goes two right, two down and six right from the top left corner, which ends at column
  // 9, inside PRINT.
  const std::vector<Case> cases = {
      {"Enter on a link", {Key(kRight), Key(kRight), Key(kDown), Key(kDown), Key(kRight), Key(kRight), Key(kRight),
                           Key(kRight), Key(kRight), Key(kRight), Key(kEnter)}, "PRINT"},
      {"right click on a link", RightClick(3, 18), "INDEX"},
      {"left click then F1", concat(LeftClick(3, 20), {Key(kF1)}), "INDEX"},
      {"F1 on a blank", concat(LeftClick(4, 3), {Key(kF1)}), "NOTHING"},
      {"Enter on a row without a link does nothing", concat(LeftClick(4, 2), {Key(kEnter)}), "CONTENTS"},
      {"the Index link of the title", RightClick(1, 66), "INDEX"},
      {"the HINTS link", RightClick(5, 10), "HINT12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts the viewer anew, so no cursor position or history carries over from the
    // case before.
    StartOn("");
    run.RunKeyLoop(c.script);
    EXPECT_EQ(Title(), c.shown);
  }
}

TEST_F(KeyLoopTest, FunctionKeysAndLegendZones) {
  struct Case {
    std::string label;
    std::vector<Input> script;
    std::string shown;
  };
  // The F1 zone gives NOTHING because F1 acts on the cursor's cell, the blank at the top left, not
  // on the clicked word. F3 is tried from INDEX, since on CONTENTS its effect would not show.
  const std::vector<Case> cases = {
      {"F3", {Key(kF4), Key(kF3)}, "CONTENTS"},
      {"F4", {Key(kF4)}, "INDEX"},
      {"F6: the hint of the tip number", {Key(kF6)}, "HINT12"},
      {"F10", {Key(kF10)}, "HELP ON HELP"},
      {"F5 back", {Key(kF4), Key(kF5)}, "CONTENTS"},
      {"legend F1 zone", RightClick(25, 10), "NOTHING"},
      {"legend F10 zone", RightClick(25, 50), "HELP ON HELP"},
      {"left click on the legend does nothing", LeftClick(25, 50), "CONTENTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartOn("");
    run.RunKeyLoop(c.script);
    EXPECT_EQ(Title(), c.shown);
  }
}

TEST_F(KeyLoopTest, TheLegendEscZoneQuitsAndAHeldRightButtonActsOnce) {
  StartOn("");
  // The press at the ESC zone ends the loop: the F4 after it is never acted on.
  run.RunKeyLoop({Input{Input::Kind::Mouse, 0, 25, 70, 2}, Key(kF4)});
  // Had F4 been acted on, the title would now be INDEX.
  EXPECT_EQ(Title(), "CONTENTS");

  StartOn("");
  const int errors = run.ErrorCues();
  // Held on the link: PRINT is shown once; a second action would be Enter on a row of PRINT
  // without a link (an error cue).
  run.RunKeyLoop({Input{Input::Kind::Mouse, 0, 3, 8, 2}, Key(0x352F), Key(kF5)});
  EXPECT_EQ(Title(), "CONTENTS");
  EXPECT_EQ(run.ErrorCues(), errors);
  // F5 takes the entries of PRINT and CONTENTS together, which leaves the history empty.
  EXPECT_EQ(run.Get("THELP\\HHISTORY.DAT"), "");
}

// Within the box, Enter on a letter opens the index of that letter, while F1 on any letter asks
// for help on the box itself.
TEST_F(KeyLoopTest, IndexBoxLetters) {
  auto with = [](std::vector<Input> a, Input b) {
    a.push_back(b);
    return a;
  };
  StartOn("index");
  run.RunKeyLoop(with(LeftClick(3, 5), Key(kEnter)));  // the yellow K
  EXPECT_EQ(Title(), "K INDEX");
  StartOn("index");
  const int errors = run.ErrorCues();
  // The 7 has the same colour as the letters but is none, so Enter gives an error cue and the page
  // stays.
  run.RunKeyLoop(with(LeftClick(3, 7), Key(kEnter)));  // the yellow 7
  EXPECT_EQ(Title(), "INDEX");
  EXPECT_EQ(run.ErrorCues(), errors + 1);
  StartOn("index");
  run.RunKeyLoop(with(LeftClick(3, 1), Key(kF1)));
  EXPECT_EQ(Title(), "INDEX BOX");
}

TEST_F(KeyLoopTest, TabGoesFromLinkToLinkAndWrapsToTheTitle) {
  StartOn("print");
  struct Step {
    int row, col;
  };
  // The stops are the first letters of the links: the topic's own name, Contents, Index and Back
  // on the title row, then MORE in the text. The sixth Tab finds no further link and returns to
  // the first.
  const std::vector<Step> steps = {{1, 3}, {1, 53}, {1, 65}, {1, 74}, {4, 6}, {1, 3}};
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    // Each call ends with an Esc, but the cursor stays where it was, so the next Tab goes on from
    // there.
    run.RunKeyLoop({Key(kTab)});
    EXPECT_EQ(run.CursorRow(), steps[i].row);
    EXPECT_EQ(run.CursorCol(), steps[i].col);
  }
}

TEST_F(KeyLoopTest, TabOnALongPageScrollsToTheNextLinkAndThenWraps) {
  StartOn("long");
  // Four Tabs use up the links of the title row and leave the cursor on Back.
  run.RunKeyLoop({Key(kTab), Key(kTab), Key(kTab), Key(kTab)});
  EXPECT_EQ(run.CursorCol(), 74);
  // No link on the rest of the first screen: the page moves to the line with the next link.
  run.RunKeyLoop({Key(kTab)});
  EXPECT_EQ(run.state->TopLine, 33);
  EXPECT_EQ(run.CursorRow(), 1);
  // "middle", a blank and the link mark take eight columns, so the P of PRINT is at column 9.
  EXPECT_EQ(run.CursorCol(), 9);
  // None after it: to the last screen, then round to the title.
  run.RunKeyLoop({Key(kTab)});
  EXPECT_EQ(run.state->TopLine, 1);
  EXPECT_EQ(run.CursorRow(), 1);
  EXPECT_EQ(run.CursorCol(), 3);
}

TEST_F(KeyLoopTest, LetterJumps) {
  StartOn("print");
  // The low byte of a key word is the character, here a small p; the jump ignores case.
  run.RunKeyLoop({Key(0x1970)});  // p: the P of "PRINT" in the title
  EXPECT_EQ(run.CursorRow(), 1);
  EXPECT_EQ(run.CursorCol(), 3);
  run.RunKeyLoop({Key(0x3062)});  // b: "Back"
  EXPECT_EQ(run.CursorCol(), 74);
  run.RunKeyLoop({Key(0x326D)});  // m: MORE on row 4
  EXPECT_EQ(run.CursorRow(), 4);
  EXPECT_EQ(run.CursorCol(), 6);
  // F stands only in the markup of the title: error cue, the cursor stays.
  const int errors = run.ErrorCues();
  // The letter must be visible as a link's or word's own text; a match in the colour codes does
  // not count.
  run.RunKeyLoop({Key(0x2166)});
  EXPECT_EQ(run.ErrorCues(), errors + 1);
  EXPECT_EQ(run.CursorRow(), 4);
  EXPECT_EQ(run.CursorCol(), 6);
  // Z is nowhere: error cue.
  run.RunKeyLoop({Key(0x2C7A)});
  EXPECT_EQ(run.ErrorCues(), errors + 2);
}

TEST_F(KeyLoopTest, MovesAtThePageEdges) {
  StartOn("long");
  int errors = run.ErrorCues();
  // The cursor starts in the top left corner of the page, so both moves are refused, each with its
  // own cue.
  run.RunKeyLoop({Key(kUp), Key(kLeft)});
  EXPECT_EQ(run.ErrorCues(), errors + 2);
  run.RunKeyLoop({Key(kCtrlEnd)});
  EXPECT_EQ(run.state->TopLine, 72 - 23);
  EXPECT_EQ(run.CursorRow(), 24);
  EXPECT_EQ(run.CursorCol(), 80);
  errors = run.ErrorCues();
  run.RunKeyLoop({Key(kDown), Key(kRight)});
  EXPECT_EQ(run.ErrorCues(), errors + 2);
  // Home changes only the column. A page move goes 23 lines, which keeps one line of the old
  // screen in view: from 49 to 26, with the cursor still on row 24.
  run.RunKeyLoop({Key(kHome), Key(kPgUp)});
  EXPECT_EQ(run.state->TopLine, 72 - 23 - 23);
  EXPECT_EQ(run.CursorRow(), 24);
  EXPECT_EQ(run.CursorCol(), 1);
  run.RunKeyLoop({Key(kPgUp), Key(kPgUp)});
  EXPECT_EQ(run.state->TopLine, 1);
  EXPECT_EQ(run.CursorRow(), 1);
  // Downwards the steps lead from 1 to 24 and 47; the third is cut short at 49, the last full
  // screen, with the cursor on the bottom row.
  run.RunKeyLoop({Key(kPgDn), Key(kPgDn), Key(kPgDn)});
  EXPECT_EQ(run.state->TopLine, 72 - 23);
  EXPECT_EQ(run.CursorRow(), 24);
}

}  // namespace
}  // namespace help
