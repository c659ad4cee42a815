// The edit box's keys, the caret status, the status line, the line-draw sets and the toggles.
#include <gtest/gtest.h>

#include <string>

#include "editor/line_draw.h"
#include "editor/main_form.h"
#include "editor/status_line.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/key_codes.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace bios_key = forms::bios_key;
namespace bios_flags = forms::bios_flags;

// Checks what the main form shows and does for keys and timer ticks, on a project of one module.
// Input goes through the test driver as BIOS key codes with shift flags, or a test sets the text
// box itself and calls a status routine or the timer handler directly. Results are read from
// captions, colours and positions, from the editor state and from the number of error cues. A
// module's closing CR LF is not shown in Text1, so "one\r\ntwo\r\n" appears there as "one\r\ntwo".
void StartWith(EditorFixture& ed, const std::string& text) {
  ed.Loaded({{"MAIN", text}});
  ed.Start();
}

TEST(StatusLine, CaretRowAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    std::string label;
  };
  const Case cases[] = {
      {"start", "ab\r\ncd\r\n", 0, "ROW: 1 COL: 1"},
      {"first line", "ab\r\ncd\r\n", 2, "ROW: 1 COL: 3"},
      {"second line", "ab\r\ncd\r\n", 5, "ROW: 2 COL: 2"},
      {"empty first line", "\r\nabc\r\n", 3, "ROW: 2 COL: 2"},
      {"start of an empty line", "a\r\n\r\nb\r\n", 5, "ROW: 3 COL: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    StartWith(ed, c.text);
    ed.Get<forms::TextBox>("Text1").SetSelStart(c.caret);
    editor::UpdateCaretStatus(ed.state());
    EXPECT_EQ(ed.Get<forms::Control>("Label1").Caption(), c.label);
    EXPECT_EQ(ed.Get<forms::Control>("Label1").ForeColor(), 3);
  }
}

TEST(StatusLine, SelectionShowsSelectingText) {
  EditorFixture ed;
  StartWith(ed, "abc\r\n");
  ed.driver().Press(bios_key::kRight, bios_flags::kLeftShift);
  EXPECT_EQ(ed.Get<forms::Control>("Label1").Caption(), "SELECTING TEXT");
  EXPECT_EQ(ed.Get<forms::Control>("Label1").ForeColor(), 12);
}

TEST(StatusLine, FreeCountTurnsRedBelow500) {
  struct Case {
    int length;
    std::string label;
    int colour;
  };
  // The free count is 32500 less the text length. 32000 characters leave 500, which still has the
  // normal colour 8; one more leaves 499 and turns it to 12. Past the limit the count goes
  // negative instead of stopping at 0.
  const Case cases[] = {{32000, "Free: 500", 8}, {32001, "Free: 499", 12}, {32600, "Free: -100", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EditorFixture ed;
    StartWith(ed, "x\r\n");
    ed.Get<forms::TextBox>("Text1").SetText(std::string(static_cast<size_t>(c.length), 'a'));
    editor::UpdateStatusLine(ed.state());
    EXPECT_EQ(ed.Get<forms::Control>("Label9").Caption(), c.label);
    EXPECT_EQ(ed.Get<forms::Control>("Label9").ForeColor(), c.colour);
    EXPECT_EQ(ed.Get<forms::Control>("Label4").Caption(), "Block 0 of 0");
  }
}

TEST(StatusLine, CaretPastColumn2048SoundsTheErrorCueAtEveryUpdate) {
  EditorFixture ed;
  StartWith(ed, std::string(2100, 'a') + "\r\n");
  ed.Get<forms::TextBox>("Text1").SetSelStart(2048);  // column 2049
  // Cues are counted from here, so that sounds from the start-up do not matter.
  const size_t before = ed.ErrorCues();
  editor::UpdateCaretStatus(ed.state());
  editor::UpdateCaretStatus(ed.state());
  EXPECT_EQ(ed.ErrorCues(), before + 2);
  // Offset 2047 is column 2048, the last one without a cue, so the count stays where the two
  // earlier updates left it.
  ed.Get<forms::TextBox>("Text1").SetSelStart(2047);
  editor::UpdateCaretStatus(ed.state());
  EXPECT_EQ(ed.ErrorCues(), before + 2);
}

TEST(StatusLine, LockLettersFollowTheBiosToggles) {
  struct Case {
    uint8_t flags;
    std::string letters;
  };
  // The letters have fixed places, C then N then I, and a toggle that is off leaves a blank. Num
  // Lock with Insert therefore gives " NI", not "NI".
  const Case cases[] = {{0, "   "},
                        {bios_flags::kCapsLock, "C  "},
                        {bios_flags::kNumLock | bios_flags::kInsert, " NI"},
                        {bios_flags::kCapsLock | bios_flags::kNumLock | bios_flags::kInsert, "CNI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    EditorFixture ed;
    StartWith(ed, "x\r\n");
    // 0040:0017h is the BIOS keyboard flag byte. Writing it sets the toggles without any key
    // event, so the timer handler has to find the change by itself.
    ed.machine().memory().Write8(0x417, c.flags);
    editor::Timer1_Timer(ed.state());
    EXPECT_EQ(ed.Get<forms::Control>("Label3").Caption(), c.letters);
  }
}

TEST(StatusLine, TimerRefreshesTheCaretOnlyWhileTheFlagSaysYes) {
  EditorFixture ed;
  StartWith(ed, "abc\r\n");
  editor::EditorState& s = ed.state();
  ed.Get<forms::TextBox>("Text1").SetSelStart(2);
  s.StatusUpdateFlag = "NO";
  editor::Timer1_Timer(s);
  // Moving the caret does not refresh the label by itself. It still shows the start-up position
  // because the flag held the timer back.
  EXPECT_EQ(ed.Get<forms::Control>("Label1").Caption(), "ROW: 1 COL: 1");
  s.StatusUpdateFlag = "YES";
  // This time the handler is reached through the form's timer, not by a direct call, so the clock
  // has to pass a whole interval.
  ed.driver().StepClock(10);  // 250 ms is about 4.6 ticks
  EXPECT_EQ(ed.Get<forms::Control>("Label1").Caption(), "ROW: 1 COL: 3");
}

TEST(LineDraw, CtrlFunctionKeysInsertEveryCharacterOfEverySet) {
  EditorFixture ed;
  StartWith(ed, "\r\n");
  editor::EditorState& s = ed.state();
  forms::TextBox& text1 = ed.Get<forms::TextBox>("Text1");
  for (int set = 1; set <= editor::kLineDrawSets; ++set) {
    s.LineDrawSet = static_cast<int16_t>(set);
    editor::BuildLineDrawLegend(s);
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE("set " + std::to_string(set) + " F" + std::to_string(n));
      text1.SetText("ab");
      // With the caret between a and b the check tells an insertion from an append, and the caret
      // must end at 2, behind the new character.
      text1.SetSelStart(1);
      ed.driver().Press(bios_key::CtrlF(n), bios_flags::kCtrl);
      // The table counts from 0, so F1 is entry 0. The letters S and M in it are placeholders: S
      // types a blank and M types character 255.
      uint8_t expected = editor::LineDrawCharacters(set)[static_cast<size_t>(n - 1)];
      if (expected == 'S') expected = ' ';
      if (expected == 'M') expected = 255;
      EXPECT_EQ(text1.Text(), std::string("a") + static_cast<char>(expected) + "b");
      EXPECT_EQ(text1.SelStart(), 2);
    }
  }
  // Typing characters must not change the set, so the last number written by the loop is still
  // there.
  EXPECT_EQ(s.LineDrawSet, editor::kLineDrawSets);
}

TEST(LineDraw, AltStandsInForCtrlWhereATerminalReportsNoCtrlWithTheFunctionKeys) {
  EditorFixture ed;
  StartWith(ed, "\r\n");
  forms::TextBox& text1 = ed.Get<forms::TextBox>("Text1");
  text1.SetText("");
  // The scan code is the high byte of a key code, so adding 2D00h turns the 3Bh of F1 into 68h.
  // F11 works the same way below: 85h plus 06h is 8Bh.
  ed.driver().Press(bios_key::F(1) + 0x2D00, bios_flags::kAlt);  // Alt+F1 is scan code 68h
  EXPECT_EQ(text1.Text(), "\xDA");
  ed.driver().Press(bios_key::F(11) + 0x0600, bios_flags::kAlt);  // Alt+F11 is scan code 8Bh
  EXPECT_EQ(ed.state().LineDrawSet, 2);
}

TEST(LineDraw, SetStepsWrapAndTheLegendIsFramed) {
  EditorFixture ed;
  StartWith(ed, "x\r\n");
  editor::EditorState& s = ed.state();
  EXPECT_EQ(s.LineDrawLegend, "Control    F1:\xDA F2:\xBF F3:\xC0 F4:\xD9 F5:\xC4 F6:\xB3 F7:\xC3 F8:\xB4 F9:\xC1 F10:\xC2    F11+   F12-");
  // Stepping down from set 1 wraps to 17, and the step up from 17 wraps to 1 again.
  ed.driver().Press(bios_key::CtrlF(12), bios_flags::kCtrl);
  EXPECT_EQ(s.LineDrawSet, 17);
  ed.driver().Press(bios_key::CtrlF(11), bios_flags::kCtrl);
  EXPECT_EQ(s.LineDrawSet, 1);
  EXPECT_EQ(ed.Get<forms::Control>("lblSETS").Caption(), s.LineDrawLegend);
}

TEST(LineDraw, CtrlLSwapsTheLegendWithTheMessageLine) {
  EditorFixture ed;
  StartWith(ed, "x\r\n");
  ed.driver().Press(bios_key::CtrlLetter('L'), bios_flags::kCtrl);
  // The two lines trade places by position: Left 81 lies beyond the 80 columns of the screen, so
  // the control there is out of sight without a change to Visible.
  EXPECT_EQ(ed.Get<forms::Control>("Picture3").Left(), 81);
  EXPECT_EQ(ed.Get<forms::Control>("lblSETS").Left(), 0);
  ed.driver().Press(bios_key::CtrlLetter('L'), bios_flags::kCtrl);
  EXPECT_EQ(ed.Get<forms::Control>("Picture3").Left(), 0);
  EXPECT_EQ(ed.Get<forms::Control>("lblSETS").Left(), 81);
}

TEST(EditBox, CtrlETogglesTheWidthAndRefusesWhileAPanelStandsInItsPlace) {
  EditorFixture ed;
  StartWith(ed, "x\r\n");
  ed.driver().Press(bios_key::CtrlLetter('E'), bios_flags::kCtrl);
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Width(), 78);
  EXPECT_EQ(ed.Get<forms::Control>("Picture2").Left(), 81);
  EXPECT_FALSE(ed.Get<forms::Control>("Picture2").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("lblESizer").Caption(), "Ctrl-&E Max");
  ed.driver().Press(bios_key::CtrlLetter('E'), bios_flags::kCtrl);
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Width(), 52);
  EXPECT_EQ(ed.Get<forms::Control>("Picture2").Left(), 53);

  // The file panel moves the edit box down (Left stays 0): the label still toggles.
  editor::ShowPanel(ed.state(), "Picture4");
  ed.Get<forms::Control>("lblESizer").on_click();
  // The second Ctrl+E left the box at 52, so 78 shows that this click did toggle it.
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Width(), 78);
  editor::HidePanel(ed.state(), "Picture4");
  // The print panel stands where the edit box was: refused with the error cue.
  editor::ShowPanel(ed.state(), "Frame6");
  const size_t before = ed.ErrorCues();
  ed.Get<forms::Control>("lblESizer").on_click();
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Width(), 78);
  EXPECT_EQ(ed.ErrorCues(), before + 1);
}

TEST(EditBox, PagingKeysAtTheEdgesOfAOneBlockItemSoundTheErrorCue) {
  struct Case {
    const char* name;
    uint16_t key;
    uint8_t flags;
    int caret;
  };
  // In "one\r\ntwo" offsets 0 to 2 are on the first line and 5 to 7 on the last, so the carets 0,
  // 1 and 7 stand on the edge line that the key tries to leave.
  const Case cases[] = {
      {"Up on the first line", bios_key::kUp, 0, 0},
      {"PgUp on the first line", bios_key::kPageUp, 0, 1},
      {"Down on the last line", bios_key::kDown, 0, 7},
      {"PgDn on the last line", bios_key::kPageDown, 0, 7},
      {"Ctrl+Home on the first line", bios_key::kCtrlHome, bios_flags::kCtrl, 1},
      {"Ctrl+End on the last line", bios_key::kCtrlEnd, bios_flags::kCtrl, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    StartWith(ed, "one\r\ntwo\r\n");
    ed.Get<forms::TextBox>("Text1").SetSelStart(c.caret);
    const size_t before = ed.ErrorCues();
    ed.driver().Press(c.key, c.flags);
    EXPECT_EQ(ed.ErrorCues(), before + 1);
    // With a single block there is nowhere to page to: the window start and the text must be what
    // they were before the key.
    EXPECT_EQ(ed.state().WindowStart, 0);
    EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "one\r\ntwo");
  }
}

TEST(EditBox, TypingMarksUnsavedWork) {
  EditorFixture ed;
  StartWith(ed, "x\r\n");
  EXPECT_EQ(ed.state().SaveState, "OK");
  ed.driver().Type("y");
  // Type only queues the key; Run delivers it. SaveState goes from "OK" to the empty string, which
  // is how unsaved work is marked.
  ed.driver().Run();
  EXPECT_EQ(ed.state().SaveState, "");
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "yx");
}

TEST(EditBox, BlankerHidesTheFormUntilAKey) {
  EditorFixture ed;
  StartWith(ed, "visible text\r\n");
  // Both keys are queued before Run, because the blanker waits for a key while it handles Ctrl+B;
  // q is the one that ends it.
  ed.driver().Key(bios_key::CtrlLetter('B'), bios_flags::kCtrl);
  ed.driver().Key(bios_key::Char('q'));
  ed.driver().Run();
  EXPECT_TRUE(ed.state().form->Shown());
  // The flag must be back at YES, or the timer would no longer refresh the caret position.
  EXPECT_EQ(ed.state().StatusUpdateFlag, "YES");
  EXPECT_EQ(ed.state().HelpTopic, "BLANKING THE SCREEN");
  // The key that ended the blank screen is dropped.
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "visible text");
}

}  // namespace
