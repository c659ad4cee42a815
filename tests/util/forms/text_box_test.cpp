// The multi-line text box as the editor uses it: the SelText rule, typing with insert and
// overwrite, selection with Shift and the mouse, and scrolling in long texts and long lines.
#include "util/forms/text_box.h"

#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"
#include "util/forms/buttons.h"

namespace forms_testing {
namespace {

using namespace forms;

// Drives one multi-line text box through its own calls and through queued keys and mouse actions,
// then compares its text, caret, selection, scroll position and screen cells. The constructor
// shows the form and sets the pointers the tests use. Input queued on the driver takes effect in
// driver.Run, so the checks come after it, while calls such as SetSelText can be checked at once.
// The border takes one cell on each side of the 52 x 20 box, which leaves the 50 columns and 18
// rows that the scrolling sums rest on.
class TextBoxTest : public FormsFixture {
 protected:
  TextBoxTest() {
    ShowForm("Edit", [this](Form& f) {
      box = &f.Add<TextBox>("Text1", 0, 0, 52, 20);  // screen (1,1); text from row 2, column 2
      box->SetMultiLine(true);
      box->SetForeColor(1);
      box->on_change = [this] { ++changes; };
      // A second control gives Tab somewhere to move the focus.
      button = &f.Add<CommandButton>("Command1", 60, 0, 12, 3);
    });
    driver.Run();
  }

  // The width counts the CR LF, so Lines(406, 80) is 406 * 80 = 32480 characters with 78 letters
  // to a line. A width below 2 would turn negative and become a huge size_t.
  static std::string Lines(int count, int width) {
    std::string t;
    for (int i = 0; i < count; ++i) {
      std::string line(static_cast<size_t>(width - 2), static_cast<char>('A' + i % 26));
      t += line + "\r\n";
    }
    return t;
  }

  TextBox* box = nullptr;
  CommandButton* button = nullptr;
  // Counts the calls of on_change; a test sets it to 0 before the step it measures.
  int changes = 0;
};

TEST_F(TextBoxTest, SetSelTextReplacesTheSelectionAndLeavesSelStartAtItsStart) {
  box->SetText("hello world");
  box->SetSelStart(6);
  box->SetSelLength(5);
  EXPECT_EQ(box->SelText(), "world");
  // SetText above may have raised Change too, and only SetSelText is to be counted.
  changes = 0;
  box->SetSelText("there");
  EXPECT_EQ(box->Text(), "hello there");
  EXPECT_EQ(box->SelStart(), 6);
  EXPECT_EQ(box->SelLength(), 0);
  EXPECT_EQ(changes, 1) << "a program-made change raises Change";

  box->SetSelStart(5);
  box->SetSelText(", big");
  EXPECT_EQ(box->Text(), "hello, big there");
  EXPECT_EQ(box->SelStart(), 5) << "inserted at the caret, SelStart at the start of the new text";

  box->SetSelStart(1000);
  EXPECT_EQ(box->SelStart(), 16) << "a caret past the end is taken as the end";
}

TEST_F(TextBoxTest, TypingFollowsTheBiosInsertToggle) {
  // The expected texts depend on starting in insert mode, so the test stops here if the toggle is
  // off.
  ASSERT_TRUE(ui.keys().InsertOn());
  driver.Type("abc");
  driver.Key(bios_key::kHome);
  driver.Type("X");
  driver.Run();
  EXPECT_EQ(box->Text(), "Xabc");
  driver.Key(bios_key::kInsert);  // the keyboard turns the toggle off
  // The caret is at 1, after the X, so YZ replaces a and b and leaves c.
  driver.Type("YZ");
  driver.Run();
  EXPECT_FALSE(ui.keys().InsertOn());
  EXPECT_EQ(box->Text(), "XYZc");
  driver.Key(bios_key::kEnd);
  driver.Type("!");  // overwrite at the end appends
  driver.Run();
  EXPECT_EQ(box->Text(), "XYZc!");
}

TEST_F(TextBoxTest, LineBreaksAreOneUnitForTheEditingKeys) {
  driver.Type("ab");
  driver.Key(bios_key::kEnter);
  driver.Type("cd");
  driver.Run();
  EXPECT_EQ(box->Text(), "ab\r\ncd");
  // Home goes to offset 4, the start of "cd". Backspace then removes both characters of the break
  // and leaves the caret at 2.
  driver.Key(bios_key::kHome);
  driver.Key(bios_key::kBackspace);
  driver.Run();
  EXPECT_EQ(box->Text(), "abcd");
  EXPECT_EQ(box->SelStart(), 2);
  driver.Key(bios_key::kEnter);
  // Enter put the caret at 4; Left goes back over the pair to 2, where Delete removes both
  // characters.
  driver.Key(bios_key::kLeft);
  driver.Key(bios_key::kDelete);
  driver.Run();
  EXPECT_EQ(box->Text(), "abcd");
  driver.Key(bios_key::kEnter);
  driver.Key(bios_key::kLeft);
  driver.Key(bios_key::kRight);
  driver.Run();
  EXPECT_EQ(box->SelStart(), 4) << "Right steps over CR LF at once";
}

TEST_F(TextBoxTest, ShiftWithMovementKeysSelects) {
  box->SetText("first line\r\nsecond line\r\nthird");
  struct Case {
    const char* name;
    int32_t start;
    uint16_t key;
    // The selection's start is its lower end, whichever way the caret moved: Shift+Left from 5
    // gives start 4 and length 1.
    int32_t sel_start, sel_length;
  };
  // The lines start at offsets 0, 12 and 25, and the text ends at 30. Shift+Down from 2 reaches
  // 14, a length of 12; Shift+Ctrl+End from 3 gives 30 - 3 = 27.
  const Case cases[] = {
      {"Shift+Right", 0, bios_key::kRight, 0, 1},
      {"Shift+Left", 5, bios_key::kLeft, 4, 1},
      {"Shift+End", 6, bios_key::kEnd, 6, 4},
      {"Shift+Home", 4, bios_key::kHome, 0, 4},
      {"Shift+Down", 2, bios_key::kDown, 2, 12},
      {"Shift+PgDn", 0, bios_key::kPageDown, 0, 25},
      {"Shift+Ctrl+End", 3, bios_key::kCtrlEnd, 3, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also drops the selection of the row before, so that the new one is measured from this caret.
    box->SetSelStart(c.start);
    driver.Shifted(c.key);
    driver.Run();
    EXPECT_EQ(box->SelStart(), c.sel_start);
    EXPECT_EQ(box->SelLength(), c.sel_length);
  }
  driver.Key(bios_key::kRight);
  driver.Run();
  EXPECT_EQ(box->SelLength(), 0) << "a key without Shift ends the selection";
}

TEST_F(TextBoxTest, TheMouseMovesTheCaretAndDragsASelection) {
  box->SetText("0123456789\r\nabcdefghij");
  driver.Click(3, 6);  // line 1, column 4
  driver.Run();
  EXPECT_EQ(box->SelStart(), 12 + 4);
  // The ends are offsets 1 and 12 + 6 = 18, which makes 17 characters with the CR LF counted.
  driver.Drag(2, 3, 3, 8);  // from line 0 column 1 to line 1 column 6
  driver.Run();
  EXPECT_EQ(box->SelStart(), 1);
  EXPECT_EQ(box->SelLength(), 12 + 6 - 1);
  EXPECT_EQ(box->SelText(), "123456789\r\nabcdef");
  EXPECT_EQ(driver.At(2, 3).attr, Attr(ui.look()[LookIndex::SelectionFore], ui.look()[LookIndex::SelectionBack]));
}

TEST_F(TextBoxTest, TheSelectionStaysWhileTheFocusIsElsewhere) {
  box->SetText("keep this selected");
  box->SetSelStart(5);
  box->SetSelLength(4);
  driver.Key(bios_key::kTab);
  driver.Run();
  // Tab has to move the focus and not enter the text, or the checks below would prove nothing.
  ASSERT_EQ(ui.ActiveForm()->ActiveControl(), button);
  EXPECT_EQ(box->SelText(), "this");
  box->SetFocus();
  driver.Run();
  EXPECT_EQ(box->SelText(), "this");
}

TEST_F(TextBoxTest, ALongTextScrollsToKeepTheCaretInView) {
  std::string text = Lines(406, 80);  // 32480 characters of 80-character lines
  text += "tail";
  ASSERT_GT(text.size(), 32480u);
  box->SetText(text);
  driver.Key(bios_key::kCtrlEnd);
  driver.Run();
  EXPECT_EQ(box->SelStart(), static_cast<int32_t>(text.size()));
  EXPECT_EQ(box->CaretLine(), 406);
  EXPECT_EQ(box->TopLine(), 406 - 18 + 1);
  EXPECT_EQ(driver.Row(19).substr(2, 4), "tail");
  ASSERT_TRUE(box->CaretCell());
  EXPECT_EQ(*box->CaretCell(), std::make_pair(19, 6));

  driver.Key(bios_key::kPageUp);
  driver.Run();
  EXPECT_EQ(box->CaretLine(), 406 - 18);
  driver.Shifted(bios_key::kUp);
  driver.Run();
  // Going up one line at the same column spans one whole line, 78 letters and the CR LF.
  EXPECT_EQ(box->SelLength(), 80);
  EXPECT_GE(box->CaretLine(), box->TopLine());
  EXPECT_LT(box->CaretLine(), box->TopLine() + 18);

  box->SetSelStart(0);
  driver.Run();
  EXPECT_EQ(box->TopLine(), 0);
  EXPECT_EQ(driver.Row(2).substr(2, 50), std::string(50, 'A'));
}

TEST_F(TextBoxTest, LinesPastTwoThousandColumnsScrollSideways) {
  std::string line;
  for (int i = 0; i < 3000; ++i) line.push_back(static_cast<char>('0' + i % 10));
  box->SetText("short\r\n" + line);
  // Offset 7 is the start of the long line, after "short" and its CR LF.
  box->SetSelStart(7);
  driver.Key(bios_key::kEnd);
  driver.Run();
  EXPECT_EQ(box->CaretColumn(), 3000);
  // The caret takes the last of the 50 columns: 2951 + 49 = 3000.
  EXPECT_EQ(box->LeftColumn(), 3000 - 50 + 1);
  // The last cell of the row shows the line's last character, the caret sits after it.
  EXPECT_EQ(driver.At(3, 2 + 48).ch, '9');
  EXPECT_EQ(*box->CaretCell(), std::make_pair(3, 2 + 49));
  driver.Key(bios_key::kUp);
  driver.Run();
  EXPECT_EQ(box->SelStart(), 5) << "the column is cut to the shorter line";
  // The view moves left just far enough to put the caret in its first column.
  EXPECT_EQ(box->LeftColumn(), 5);
  driver.Key(bios_key::kHome);
  driver.Run();
  EXPECT_EQ(box->LeftColumn(), 0);
  EXPECT_EQ(driver.Row(2).substr(2, 5), "short");
}

TEST_F(TextBoxTest, EveryCharacterIsDrawnAsItsGlyph) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  // CR (13) is followed by 14 here, and LF (10) comes before it, so the two never form a break.
  box->SetText(all);  // holds no CR LF pair: one line
  box->SetSelStart(0);
  driver.Run();
  for (int c = 0; c < 50; ++c) EXPECT_EQ(driver.At(2, 2 + c).ch, c) << "character " << c;
  box->SetSelStart(255);
  driver.Run();
  for (int x = 0; x < 50; ++x) {
    int c = box->LeftColumn() + x;
    // Cells to the right of the 256th character show no text and are skipped.
    if (c < 256) {
      EXPECT_EQ(driver.At(2, 2 + x).ch, c) << "character " << c;
    }
  }
}

TEST_F(TextBoxTest, CharactersTypedOnTheNumericPadAreText) {
  driver.Key(0x00F0);  // Alt+240 on the numeric pad
  // The scan code of 0 tells this from the Backspace key, whose word is 0x0E08 with the same low
  // byte.
  driver.Key(0x0008);  // Alt+8: the glyph, not Backspace
  driver.Run();
  EXPECT_EQ(box->Text(), "\xF0\x08");
}

}  // namespace
}  // namespace forms_testing
