// Run > Syntax Check on the loaded editor: its refusals, the stored edit box and the report.
#include <gtest/gtest.h>

#include <string>

#include "editor/syntax_check.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;

// Drives the syntax check by its F9 key on a running editor, so that the key handling, the
// refusals, the storing of the edit box and the posting to the clipboard are tested as one. The
// clipboard is both a condition and the output: it must be empty before a check, and afterwards it
// holds the report, or stays empty when nothing was found.
constexpr uint16_t kF9 = 0x4300;

void LoadTwoSubroutines(EditorFixture& ed) {
  ed.Loaded({{"MAIN", "; MAIN\r\n"},
             {"~One", "SUB One\r\n  PRINTLN \"OK\"\r\nEND SUB\r\n"},
             {"~Two", "SUB Two\r\nEND SUB\r\n"}});
  ed.Start();
}

TEST(SyntaxCheck, RefusesBeforeReadingAnything) {
  struct Case {
    const char* name;
    // The first row also has a valid selection, so the clipboard alone can be the cause of its
    // refusal.
    const char* clipboard;
    bool load;
    int select;  // List2 entry chosen before the command; -1 none
    const char* message;
  } cases[] = {
      {"clipboard holds text", "earlier", true, 1,
       "Before calling this function, you need to Clear the\r\ncontents of the Clipboard.  This "
       "function posts all\r\nof its Error text results to the clipboard."},
      {"nothing loaded", "", false, -1, "Please Load and then Select something to Check."},
      {"several entries, none chosen", "", true, -1,
       "Please Select the Subroutine or Module to Check.\r\n        Select from the bottom List Box."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    if (c.load) LoadTwoSubroutines(ed);
    else ed.Start();
    // Setting -1 clears any choice made at the start; with several entries in the list the command
    // will not pick one itself.
    if (c.load) ed.Get<forms::ListBox>("List2").SetListIndex(c.select);
    ed.state().ui.clipboard().SetText(c.clipboard);
    ed.driver().ExpectMessage("TARNIVO", c.message, forms::box::kOk, forms::box::kAnswerOk);
    ed.driver().Press(kF9);
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(ed.driver().failures().empty()) << ed.driver().failures().front();
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.state().ui.clipboard().GetText(), c.clipboard);
    EXPECT_EQ(ed.state().HelpTopic, "SYNTAX CHECK");
  }
}

TEST(SyntaxCheck, ChecksWhatTheEditBoxShowsAndPostsTheReport) {
  EditorFixture ed;
  LoadTwoSubroutines(ed);
  auto& list2 = ed.Get<forms::ListBox>("List2");
  list2.SetListIndex(1);
  // Lets the editor bring the chosen subroutine into Text1 before the text is changed.
  ed.driver().Run();
  auto& text1 = ed.Get<forms::TextBox>("Text1");
  ASSERT_EQ(text1.Text().substr(0, 7), "SUB One");
  // A fault typed but not yet stored: the check must see it.
  text1.SetSelStart(0);
  text1.SetSelText("   :LBL\r\n");
  ed.driver().ExpectMessage("TARNIVO",
                            "TARNIVO  has found and documented 1 Error, during this search.\r\n"
                            "The results may be viewed in the Clipboard Viewer.  All errors\r\n"
                            "are listed by Row and approximate Column location.",
                            forms::box::kOk, forms::box::kAnswerOk);
  ed.driver().Press(kF9);
  EXPECT_TRUE(ed.driver().failures().empty()) << ed.driver().failures().front();
  // Read after the check, because the report must give the size of the file with the typed line in
  // it. The colon stands behind three blanks, hence column 4 of row 1.
  const std::string stored = ed.Get("TEMP/One.SUB");
  EXPECT_EQ(ed.state().ui.clipboard().GetText(),
            "One  File Size: " + std::to_string(stored.size()) +
                "\r\nRow: 1  Approx. Col: 4 [ Label must be Left Justified. ]\r\n");
  EXPECT_EQ(ed.Get<forms::Control>("Label8").Caption(), "");
}

TEST(SyntaxCheck, CleanItemLeavesTheClipboardEmpty) {
  EditorFixture ed;
  LoadTwoSubroutines(ed);
  ed.Get<forms::ListBox>("List2").SetListIndex(2);
  ed.driver().Run();
  ed.driver().ExpectMessage("TARNIVO", "TARNIVO was unable to find any errors in this search!",
                            forms::box::kOk, forms::box::kAnswerOk);
  ed.driver().Press(kF9);
  EXPECT_TRUE(ed.driver().failures().empty()) << ed.driver().failures().front();
  EXPECT_EQ(ed.state().ui.clipboard().GetText(), "");
}

}  // namespace
