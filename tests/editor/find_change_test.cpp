// Search > Find, Repeat Last Find and Change through the find/change panel on the editor's form.
#include <gtest/gtest.h>

#include <string>

#include "editor/find_change.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

// The high byte is the scan code of F3, 3D, and the low byte is zero because the key has no
// character.
constexpr uint16_t kF3 = 0x3D00;
// The edit box shows the item's lines with no line end behind the last.
const std::string kText = "PRINTLN \"alpha\"\r\nPRINTLN \"beta\"\r\nPRINTLN \"alpha\"\r\nEND";

forms::TextBox& Text1(EditorFixture& ed) { return ed.Get<forms::TextBox>("Text1"); }
forms::OptionButton& Option(EditorFixture& ed, const char* name) { return ed.Get<forms::OptionButton>(name); }

// The text is the only module and has no subroutine, which is what leaves some of the scopes
// unavailable in the tests below.
void StartWithText(EditorFixture& ed, const std::string& text) {
  ed.Loaded({{"MAIN", text}});
  ed.Start();
}

// The panel opened by Find or Change, the find text typed, the action button pressed.
void RunPanel(EditorFixture& ed, bool change, const std::string& find, const std::string& with = "") {
  // The command comes first because it may refuse to open the panel. In that case the function
  // returns without typing or pressing anything, and the caller checks the refusal.
  if (change) {
    editor::zscChange_Click(ed.state());
  } else {
    editor::zscFind_Click(ed.state());
  }
  if (!ed.Get<forms::Control>("Frame3").Visible()) return;  // refused
  ed.Get<forms::TextBox>("txtFindText").SetText(find);
  ed.Get<forms::TextBox>("txtChangetoText").SetText(with);
  editor::cmdFindChangeExe_Click(ed.state());
}

// -1 means that nothing is selected. The start alone wouldn't show it, since 0 is also a valid
// place for a hit.
int32_t Selected(EditorFixture& ed) { return Text1(ed).SelLength() == 0 ? -1 : Text1(ed).SelStart(); }

TEST(FindChange, FindShowsThePanelForFindAndF3GoesOn) {
  EditorFixture ed;
  StartWithText(ed, kText);
  editor::zscFind_Click(ed.state());
  EXPECT_TRUE(ed.Get<forms::Control>("Frame3").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("Frame3").Caption(), "Find Text Function");
  EXPECT_EQ(ed.Get<forms::Control>("cmdFindChangeExe").Caption(), "Fi&nd");
  EXPECT_FALSE(ed.Get<forms::Control>("Picture8").Visible());
  EXPECT_FALSE(ed.Get<forms::Control>("chkVerify").Visible());
  EXPECT_TRUE(Option(ed, "Option6").Value());
  ed.Get<forms::TextBox>("txtFindText").SetText("alpha");
  Option(ed, "Option10").SetValue(true);
  editor::cmdFindChangeExe_Click(ed.state());
  EXPECT_FALSE(ed.Get<forms::Control>("Frame3").Visible());
  // The first alpha stands behind PRINTLN, a blank and a quote, 7 + 1 + 1 characters, so at 9.
  EXPECT_EQ(Selected(ed), 9);
  ed.driver().Press(kF3);
  // The first line takes 17 characters with its line end and the second 16, so the third starts at
  // 33 and its alpha at 42.
  EXPECT_EQ(Selected(ed), 42);
  const size_t cues = ed.ErrorCues();
  ed.driver().Press(kF3);  // no further hit: the error cue, and the search wraps to the first
  EXPECT_EQ(Selected(ed), 9);
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
}

TEST(FindChange, SelectedTextScopeSearchesOnlyTheSelection) {
  EditorFixture ed;
  StartWithText(ed, kText);
  // 17 is the start of the second line, and the selection runs from there to the end of the text.
  // The PRINTLN of the first line lies outside it and must stay.
  Text1(ed).SetSelStart(17);
  Text1(ed).SetSelLength(static_cast<int32_t>(kText.size()) - 17);
  editor::zscChange_Click(ed.state());
  EXPECT_TRUE(ed.Get<forms::Control>("Option5").Enabled());
  Option(ed, "Option5").SetValue(true);
  // The test never sets Option10 itself; it must already be on once Option5 is chosen.
  EXPECT_TRUE(Option(ed, "Option10").Value());
  ed.Get<forms::TextBox>("txtFindText").SetText("PRINTLN");
  ed.Get<forms::TextBox>("txtChangetoText").SetText("PRINT");
  editor::cmdFindChangeExe_Click(ed.state());
  EXPECT_EQ(Text1(ed).Text(), "PRINTLN \"alpha\"\r\nPRINT \"beta\"\r\nPRINT \"alpha\"\r\nEND");
  // Both hits in the selection shrink from 7 characters to 5, so the selection's end moves back by
  // 4, from 53 to 49.
  EXPECT_EQ(ed.state().Search.SelEndAtOpen, static_cast<int32_t>(kText.size()) - 4);
  // Undo brings back the window as it was before the change command.
  EXPECT_EQ(ed.state().UndoText, kText);
}

TEST(FindChange, ChangeWithVerifyAsksBeforeEachHit) {
  EditorFixture ed;
  StartWithText(ed, kText);
  ed.Get<forms::CheckBox>("chkVerify").SetValue(1);
  const std::string question = "Press YES for Change, or CANCEL to stop function";
  // The answers are used in order: No keeps the first alpha, Yes changes the second. The search
  // must therefore go on after a No.
  ed.driver().ExpectMessage("TARNIVO", question, box::kYesNoCancel, box::kAnswerNo);
  ed.driver().ExpectMessage("TARNIVO", question, box::kYesNoCancel, box::kAnswerYes);
  // Set before the panel is opened, so opening it must keep this choice as well as the Verify box.
  Option(ed, "Option10").SetValue(true);
  RunPanel(ed, true, "alpha", "omega");
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(Text1(ed).Text(), "PRINTLN \"alpha\"\r\nPRINTLN \"beta\"\r\nPRINTLN \"omega\"\r\nEND");
  // F3 after Change refuses.
  const size_t cues = ed.ErrorCues();
  ed.driver().Press(kF3);
  // The cue is all that F3 may do here. The text is compared again to show that the change isn't
  // repeated.
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  EXPECT_EQ(Text1(ed).Text(), "PRINTLN \"alpha\"\r\nPRINTLN \"beta\"\r\nPRINTLN \"omega\"\r\nEND");
  ed.Get<forms::CheckBox>("chkVerify").SetValue(0);
}

TEST(FindChange, Refusals) {
  struct Case {
    const char* name;
    std::string text;
    const char* find;
    const char* box_text;
  } cases[] = {
      {"too little to search in an undivided edit box", "SHORT", "S", "Not enough to do!"},
      {"a find text of blanks", kText, "   ", "Nothing Specified to Find!"},
      {"no hit anywhere", kText, "gamma", "No Matches Found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    StartWithText(ed, c.text);
    // As right after a loader run: the item shown is not divided.
    if (c.text.size() < 40) ed.state().BlockCount = 0;
    // Queued before the panel is run because the refusal may come from opening it or from the
    // action button. Either way there is one box and one cue.
    ed.driver().ExpectMessage("TARNIVO", c.box_text, box::kOk, box::kAnswerOk);
    const size_t cues = ed.ErrorCues();
    RunPanel(ed, false, c.find);
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.ErrorCues(), cues + 1);
    EXPECT_EQ(Text1(ed).Text(), c.text);
  }
}

TEST(FindChange, F3WithoutAPreviousFindSaysSo) {
  EditorFixture ed;
  StartWithText(ed, kText);
  const size_t cues = ed.ErrorCues();
  ed.driver().Press(kF3);
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  // No hit is selected, yet the help topic is already that of the repeat command.
  EXPECT_EQ(Selected(ed), -1);
  EXPECT_EQ(ed.state().HelpTopic, "REPEAT A PREVIOUS SEARCH/FIND");
}

TEST(FindChange, OptionsUnavailableWithoutWhatTheyNeed) {
  EditorFixture ed;
  StartWithText(ed, kText);
  editor::zscFind_Click(ed.state());
  // Nothing is selected, and there is only one module without subroutines, so the options that
  // depend on these must be disabled.
  for (const char* name : {"Option5", "FindSelText", "ChangetoSelText", "FindClip", "ChangetoClip", "Option9",
                           "Option7"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ed.Get<forms::Control>(name).Enabled());
  }
  editor::Command7_Click(ed.state());
  ed.state().ui.clipboard().SetText("alpha");
  // Selects the 7 characters of the first PRINTLN. Find is then run again, and the second list
  // omits Option9 and Option7 because there is still just one module and no subroutine.
  Text1(ed).SetSelStart(0);
  Text1(ed).SetSelLength(7);
  editor::zscFind_Click(ed.state());
  for (const char* name : {"Option5", "FindSelText", "ChangetoSelText", "FindClip", "ChangetoClip"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ed.Get<forms::Control>(name).Enabled());
  }
  // The clipboard's text as the find text.
  Option(ed, "FindClip").SetValue(true);
  Option(ed, "Option10").SetValue(true);
  // The alpha at 9 lies behind the selection, which covers 0 to 7, so the search must not be
  // limited to the selected text.
  Option(ed, "Option6").SetValue(true);
  editor::cmdFindChangeExe_Click(ed.state());
  // No find text was typed. A hit at 9 shows that the clipboard's alpha was used; the selected
  // PRINTLN would have been found at 0.
  EXPECT_EQ(Selected(ed), 9);
}

}  // namespace
