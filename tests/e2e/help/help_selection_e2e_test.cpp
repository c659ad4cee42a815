// The help viewer started from the editor by F1, through the swapping shell, on the shared pty
// driver: in the utility form Shift+Down selects the page's first line, and the terminal shows
// that line, and only that one, in the selection's colours (blue on light cyan).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace keys = testing_support::term_keys;
using testing_support::VirtualTerminal;

// The selection's colours as the terminal's palette numbers them (DOS blue 1 is 4, light cyan
// 11 is 14).
constexpr int kSelectionFg = 4, kSelectionBg = 14;

bool SelectedRow(const VirtualTerminal& t, int row, int from, int to) {
  for (int c = from; c < to; ++c)
    if (t.Cell(row, c).fg != kSelectionFg || t.Cell(row, c).bg != kSelectionBg) return false;
  return true;
}

TEST(HelpSelectionE2e, ShiftDownInTheUtilityFormShowsTheSelectedLine) {
  testing_support::TempDir dir;
  const std::string prog = dir.path() + "/PROG";
  testing_support::CopyProgramDirectory(TARN_PROGRAM_DIR, prog);
  testing_support::PtySession session({prog + "/TARSYS.EXE"}, {"SHELL=/bin/sh"}, prog);
  ASSERT_TRUE(session.WaitForText("No Modules Loaded", std::chrono::seconds(30))) << session.transcript();
  session.Send(keys::kF1);
  // The viewer's key loop takes keys once the pointer stands on the top-left cell.
  ASSERT_TRUE(session.WaitFor([](const VirtualTerminal& t) { return t.Cell(0, 0).bg == 7; }))
      << testing_support::ScreenText(session.screen());
  session.Send(keys::kF2);
  ASSERT_TRUE(session.WaitForText("Use the Shift Key plus the Arrow Keys to Select Text."))
      << testing_support::ScreenText(session.screen());
  // The form is drawn when the caret stands in the text box, on the page's title line.
  const auto title = testing_support::WaitForCaretOnRowOf(session, "\xE2\x97\x84TEXT EDITOR COMMANDS");
  ASSERT_TRUE(title.has_value()) << testing_support::ScreenText(session.screen());
  const int row = title->first, left = title->second - 1, right = left + 76;
  ASSERT_FALSE(SelectedRow(session.screen(), row, left, right));

  session.Send("\x1b[1;2B");  // Shift+Down
  EXPECT_TRUE(session.WaitFor([&](const VirtualTerminal& t) { return SelectedRow(t, row, left, right); }))
      << testing_support::ScreenText(session.screen());
  EXPECT_EQ(session.screen().Cell(row + 1, left).bg, 7);
  EXPECT_EQ(session.screen().Cell(row, right).bg, 7);  // the box's frame keeps its colours
}

}  // namespace
