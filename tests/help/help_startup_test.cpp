// The viewer's start: installation of the help files, the first topic, the start screen.
#include "help/help_startup.h"

#include <gtest/gtest.h>

#include "tests/help/help_fixture.h"

namespace help {
namespace {

using help_testing::BuildHelpFiles;
using help_testing::HelpRun;
using help_testing::Topic;

// Starts the viewer on differently prepared directories and checks what start-up leaves behind:
// which files were moved, which box appeared, what stands on the screen and in the history. Files
// are put in place before Start, since Startup acts on what it finds there. The command tail given
// to Start selects the first topic.
const std::string kHelpName = "\xFF \xFFTHELP.HLP";
const std::string kAuxName = "\xFF \xFFHAUX.00";

// AUX TOPIC has its text in auxiliary file 2, so the tests can see that this file is installed and
// read along with the help file.
help_testing::HelpFiles TwoTopics() {
  return BuildHelpFiles({{"CONTENTS", {"the contents page"}}, {"INDEX", {"the index page"}},
                         {"AUX TOPIC", {"from aux 2"}, 2}});
}

struct InstallCase {
  std::string label;
  bool dir_present;
  bool installed_help;      // a help file in THELP\ already
  bool help_in_program_dir; // a help file in the program directory
  bool moved;               // the program directory's files end up in THELP\ (help file and aux 2)
};

// The help file in THELP decides: if it is there, the files in the program directory stay where
// they are, the auxiliary ones too.
TEST(HelpStartup, InstallsTheHelpFilesOnlyWhenThelpLacksThem) {
  const std::vector<InstallCase> cases = {
      {"THELP missing: made, everything moved", false, false, true, true},
      {"THELP present without the help file: moved in", true, false, true, true},
      {"THELP present with the help file: nothing moved", true, true, true, false},
  };
  for (const InstallCase& c : cases) {
    SCOPED_TRACE(c.label);
    HelpRun run;
    // The extra file makes THELP exist without a help file in it.
    if (c.dir_present) run.Put("THELP\\KEEP.TXT", "x");
    if (c.installed_help) run.PutHelpFiles(TwoTopics(), true);
    if (c.help_in_program_dir) run.PutHelpFiles(TwoTopics(), false);
    run.Start("");
    EXPECT_TRUE(run.Startup());
    EXPECT_TRUE(run.Has("THELP\\" + kHelpName));
    EXPECT_EQ(run.Has(kHelpName), !c.moved);
    EXPECT_EQ(run.Has(kAuxName + "2"), !c.moved);
    // In the last case nothing is moved, yet the file is in THELP because the test had installed
    // it there.
    EXPECT_EQ(run.Has("THELP\\" + kAuxName + "2"), c.moved || c.installed_help);
    EXPECT_TRUE(run.boxes.empty());
  }
}

// An empty help file is treated like a missing one: same box, one error cue, and start-up returns
// false.
TEST(HelpStartup, WithoutAHelpFileItSaysSoAndEnds) {
  struct Case {
    std::string label;
    std::string bytes;  // of the help file; "-" for none
  };
  for (const Case& c : std::vector<Case>{{"no help file", "-"}, {"a help file without lines", ""}}) {
    SCOPED_TRACE(c.label);
    HelpRun run;
    if (c.bytes != "-") run.Put("THELP\\" + kHelpName, c.bytes);
    run.Start("");
    EXPECT_FALSE(run.Startup());
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "TARNIVO HELP");
    EXPECT_EQ(run.boxes[0].text, "C:\\ED\\THELP\\" + kHelpName + " Not Found!");
    EXPECT_EQ(run.ErrorCues(), 1);
  }
}

TEST(HelpStartup, TheCommandTailIsTheTopic) {
  // An empty or blank tail means CONTENTS. Otherwise outer blanks are dropped and letters become
  // capitals, while the blank inside a name stays.
  EXPECT_EQ(TopicFromTail(""), "CONTENTS");
  EXPECT_EQ(TopicFromTail("    "), "CONTENTS");
  EXPECT_EQ(TopicFromTail("  index "), "INDEX");
  EXPECT_EQ(TopicFromTail("Aux Topic"), "AUX TOPIC");

  HelpRun run;
  run.PutHelpFiles(TwoTopics());
  run.Start("aux topic");
  ASSERT_TRUE(run.Startup());
  // The literal is split after \x11 because the A that follows would be read as another hex digit.
  EXPECT_EQ(run.Row(1).substr(0, 13), " \x11" "AUX TOPIC\x10 ");
  // The title takes row 1 and the line under it row 2, so the topic's text begins on row 3.
  EXPECT_EQ(run.Row(3).substr(0, 10), "from aux 2");
  EXPECT_EQ(run.Row(25), "   F1 = Help on Screenword  F2 = Command Box  F10 = Help on Help   ESC = Quits  ");
  // Column 4 holds the F of "F1", in light green; the blank at column 8 has the bright white of
  // the explanations.
  EXPECT_EQ(run.Attr(25, 4), 0x0A);
  EXPECT_EQ(run.Attr(25, 8), 0x0F);
  EXPECT_EQ(run.CursorRow(), 1);
  EXPECT_EQ(run.CursorCol(), 1);
}

TEST(HelpStartup, AStalePasteAndHistoryAreGoneBeforeTheFirstPage) {
  HelpRun run;
  run.PutHelpFiles(TwoTopics());
  run.Put("THELP\\HPASTE.DAT", "old paste\r\n\x1A");
  run.Put("THELP\\HHISTORY.DAT", "OLD\r\nOLDER\r\n\x1A");
  run.Start("index");
  ASSERT_TRUE(run.Startup());
  EXPECT_FALSE(run.Has("THELP\\HPASTE.DAT"));
  // The file is started afresh, so only the first topic is in it, closed by the DOS end-of-file
  // character.
  EXPECT_EQ(run.Get("THELP\\HHISTORY.DAT"), "INDEX\r\n\x1A");
}

TEST(HelpStartup, AMissingFirstTopicIsReportedThenContentsShows) {
  HelpRun run;
  run.PutHelpFiles(TwoTopics());
  run.Start("nowhere");
  ASSERT_TRUE(run.Startup());
  EXPECT_EQ(run.Row(1).substr(0, 11), " \x11" "CONTENTS\x10");
  EXPECT_EQ(run.state->RequestedTopic, "CONTENTS");
  EXPECT_EQ(run.ErrorCues(), 1);
  // The name that was not found does not enter the history.
  EXPECT_EQ(run.Get("THELP\\HHISTORY.DAT"), "CONTENTS\r\n\x1A");
}

TEST(HelpStartup, WithoutContentsTheEmptyPageShowsItsLinks) {
  HelpRun run;
  run.PutHelpFiles(BuildHelpFiles({{"INDEX", {"the index page"}}}));
  run.Start("nowhere");
  ASSERT_TRUE(run.Startup());
  // The name part of the title is blank, but the three links keep their places: the mark before
  // "Contents" is at column 52.
  EXPECT_EQ(run.Row(1), std::string(50, ' ') + " \x11" "Contents\x10  \x11" "Index\x10  \x11" "Back\x10  ");
  EXPECT_EQ(run.Attr(1, 52), 0x0A);
  EXPECT_EQ(run.Row(2).substr(0, 3), "\xCD\xCD\xCD");
  EXPECT_EQ(run.Attr(2, 1), 0x02);
  EXPECT_EQ(run.Row(25).substr(0, 5), "   F1");
}

}  // namespace
}  // namespace help
