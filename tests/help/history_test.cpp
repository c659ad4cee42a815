// The history of one run and BACK, through the viewer's own topic requests.
#include "help/history.h"

#include <gtest/gtest.h>

#include "tests/help/help_fixture.h"

namespace help {
namespace {

using help_testing::BuildHelpFiles;
using help_testing::HelpRun;
using help_testing::Key;

constexpr uint16_t kF4 = 0x3E00, kF5 = 0x3F00, kPgDn = 0x5100;

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> long_text(40, "line");
    long_text[0] = "see \x11PRINT\x10";
    run.PutHelpFiles(BuildHelpFiles({{"CONTENTS", {"contents"}}, {"INDEX", long_text}, {"PRINT", {"print"}},
                                     {"ABC", {"short name"}}}));
  }
  std::string Title() {
    const std::string row = run.Row(1);
    return row.substr(2, row.find('\x10') - 2);
  }
  std::string History() { return run.Get("THELP\\HHISTORY.DAT"); }
  HelpRun run;
};

TEST_F(HistoryTest, BackThroughThreeTopics) {
  run.Start("index");
  ASSERT_TRUE(run.Startup());
  EXPECT_EQ(History(), "INDEX\r\n\x1A");
  run.RunKeyLoop({help_testing::RightClick(3, 6)[0], help_testing::RightClick(3, 6)[1]});
  EXPECT_EQ(Title(), "PRINT");
  EXPECT_EQ(History(), "PRINT\r\nINDEX\r\n\x1A");
  struct Step {
    std::string shown, history;
  };
  // Two entries go in one step; then CONTENTS from the empty history is pushed; the third step
  // takes it and rebuilds it; the fourth finds it on show and does nothing.
  const std::vector<Step> steps = {
      {"INDEX", ""}, {"CONTENTS", "CONTENTS\r\n\x1A"}, {"CONTENTS", ""}, {"CONTENTS", ""}};
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const int successes = run.SuccessCues();
    run.RunKeyLoop({Key(kF5)});
    EXPECT_EQ(Title(), steps[i].shown);
    EXPECT_EQ(History(), steps[i].history);
    EXPECT_EQ(run.SuccessCues(), successes + (i == 3 ? 0 : 1));
  }
}

TEST_F(HistoryTest, TheTopicOnShowIsPushedAgainOnlyWhenScrolled) {
  run.Start("index");
  ASSERT_TRUE(run.Startup());
  run.RunKeyLoop({Key(kF4)});
  EXPECT_EQ(History(), "INDEX\r\n\x1A");
  run.RunKeyLoop({Key(kPgDn), Key(kF4)});
  EXPECT_EQ(run.state->TopLine, 1);
  EXPECT_EQ(History(), "INDEX\r\nINDEX\r\n\x1A");
  // BACK while scrolled: the same topic again from its top, one entry taken.
  run.RunKeyLoop({Key(kPgDn), Key(kF5)});
  EXPECT_EQ(run.state->TopLine, 1);
  EXPECT_EQ(Title(), "INDEX");
  EXPECT_EQ(History(), "INDEX\r\n");
}

TEST_F(HistoryTest, BackFromAShortNameShowsItAgainFirst) {
  run.Start("abc");
  ASSERT_TRUE(run.Startup());
  const int successes = run.SuccessCues();
  run.RunKeyLoop({Key(kF5)});
  EXPECT_EQ(Title(), "ABC");
  EXPECT_EQ(run.SuccessCues(), successes + 1);
  EXPECT_EQ(History(), "");
}

}  // namespace
}  // namespace help
