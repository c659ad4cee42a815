// The command-list panel over the two word-list files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_lists.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;
namespace box = forms::box;

// Drives the command-list panel on a headless editor: a test stages a word-list file, opens the
// panel through a menu handler, works the items of List3 with Add, Remove and Paste, and leaves
// through Done, which writes the file. Boxes that a handler shows have to be scripted on the
// driver before the handler is called. Results are read from the list, the controls and the bytes
// on disk, which ListFile spells out with their CR LF ends and closing Ctrl-Z.
forms::ListBox& List3(EditorFixture& ed) { return ed.Get<forms::ListBox>("List3"); }

TEST(CommandLists, MissingFileShowsAnEmptyListAndDoneCreatesIt) {
  EditorFixture ed;
  ed.Start();
  ed.driver().ExpectMessage("TARNIVO", "C:\\ED\\PPLCMDS.DAT file not found, list box will be empty!", box::kOk,
                            box::kAnswerOk);
  editor::ztcPPECmdList_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.Get<forms::Control>("Frame2").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("Frame2").Caption(), "PPL Commands");
  EXPECT_EQ(List3(ed).ListCount(), 0);
  // Add with no selection and the box confirmed unchanged adds the mode's name.
  ed.driver().ExpectInput("TARNIVO", "Enter the text to Add, and press Enter.", "PPL Commands");
  editor::cmdIAdd_Click(ed.state());
  editor::cmdIDone_Click(ed.state());
  EXPECT_EQ(ed.Get("PPLCMDS.DAT"), ListFile({"PPL Commands"}));
  EXPECT_FALSE(ed.Get<forms::Control>("Frame2").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Height(), 20);
}

TEST(CommandLists, AddRemovePasteAndDone) {
  EditorFixture ed;
  ed.Put("PCBCMDS.DAT", ListFile({"@BEEP@", "@CLS@", "@USER@ and a long tail of text"}));
  ed.Loaded({{"MAIN", "X\r\n"}});
  ed.Start();
  editor::ztcMacroList_Click(ed.state());
  ASSERT_EQ(List3(ed).ListCount(), 3);
  auto& text1 = ed.Get<forms::TextBox>("Text1");
  text1.SetSelStart(0);
  text1.SetSelLength(1);
  editor::cmdIAdd_Click(ed.state());  // the selection becomes an item
  EXPECT_EQ(List3(ed).List(3), "X");
  List3(ed).SetListIndex(2);
  text1.SetSelStart(0);
  editor::cmdIPaste_Click(ed.state());  // the macro list pastes at most 20 characters, trimmed
  EXPECT_EQ(text1.Text().substr(0, 19), "@USER@ and a long t");
  List3(ed).SetListIndex(0);
  editor::cmdIRemove_Click(ed.state());
  editor::cmdIDone_Click(ed.state());
  // Remove at index 0 dropped @BEEP@. The long item comes back whole, since the paste shortened
  // only what went into Text1, and the added X stands last.
  EXPECT_EQ(ed.Get("PCBCMDS.DAT"), ListFile({"@CLS@", "@USER@ and a long tail of text", "X"}));
}

TEST(CommandLists, ItemLimitsAndRefusals) {
  EditorFixture ed;
  ed.Put("PPLCMDS.DAT", ListFile({"PRINTLN"}));
  ed.Start();
  editor::ztcPPECmdList_Click(ed.state());
  // Both answers are queued before the two clicks. The list starts with PRINTLN alone, and 76
  // characters are accepted while 77 are not, so the count ends at 2.
  ed.driver().ExpectInput("TARNIVO", "Enter the text to Add, and press Enter.", std::string(76, 'a'));
  ed.driver().ExpectInput("TARNIVO", "Enter the text to Add, and press Enter.", std::string(77, 'b'));
  editor::cmdIAdd_Click(ed.state());
  editor::cmdIAdd_Click(ed.state());
  EXPECT_EQ(List3(ed).ListCount(), 2);
  auto& text1 = ed.Get<forms::TextBox>("Text1");
  text1.SetText("ONE\r\nTWO");
  text1.SetSelStart(0);
  // Six characters are O, N, E, CR, LF and T, so the selection reaches one character into the
  // second line.
  text1.SetSelLength(6);
  ed.driver().ExpectMessage("TARNIVO", "An item is one line: select text within one line to add it.", box::kOk,
                            box::kAnswerOk);
  editor::cmdIAdd_Click(ed.state());
  EXPECT_EQ(List3(ed).ListCount(), 2);
  List3(ed).SetListIndex(-1);
  const size_t cues = ed.ErrorCues();
  editor::cmdIRemove_Click(ed.state());
  EXPECT_GT(ed.ErrorCues(), cues);
  EXPECT_EQ(List3(ed).ListCount(), 2);
  EXPECT_TRUE(ed.driver().script_done());
}

// Every line end counts and an unterminated last line is a line: it is shown and written back.
TEST(CommandLists, LineEndRuleShowsAnUnterminatedLastLine) {
  EditorFixture ed;
  // TWO has neither a line end nor a Ctrl-Z after it; Done writes both, so the file grows into the
  // ListFile form.
  ed.Put("PPLCMDS.DAT", "ONE\r\nTWO");
  ed.Start();
  editor::ztcPPECmdList_Click(ed.state());
  ASSERT_EQ(List3(ed).ListCount(), 2);
  EXPECT_EQ(List3(ed).List(1), "TWO");
  editor::cmdIDone_Click(ed.state());
  EXPECT_EQ(ed.Get("PPLCMDS.DAT"), ListFile({"ONE", "TWO"}));
}

TEST(CommandLists, LongFileKeepsTheLinesItDoesNotShow) {
  EditorFixture ed;
  std::vector<std::string> lines;
  // Ten lines more than the panel shows: W32500 to W32509 never reach List3, yet Done must still
  // write them after the shown ones.
  for (int i = 0; i < 32510; ++i) lines.push_back("W" + std::to_string(i));
  ed.Put("PPLCMDS.DAT", ListFile(lines));
  ed.Start();
  editor::ztcPPECmdList_Click(ed.state());
  EXPECT_EQ(List3(ed).ListCount(), editor::kListLineLimit);
  EXPECT_EQ(ed.Get<forms::Control>("Label8").Caption(), "The first 32500 of 32510 items are shown.");
  editor::cmdIDone_Click(ed.state());
  EXPECT_EQ(ed.Get("PPLCMDS.DAT"), ListFile(lines));
}

}  // namespace
