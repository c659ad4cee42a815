// Message and input boxes: answers, the default button, Esc, line breaks, fitting long texts,
// the cells they put back, and the script that checks each box.
#include <gtest/gtest.h>

#include "tests/util/forms/forms_fixture.h"

namespace forms_testing {
namespace {

using namespace forms;

// Each test queues its input on the driver first and then opens the box, because MsgBox and
// InputBox return only with an answer. A test that must see the open box installs a box hook,
// which runs while the box is painted and may return the answer itself. Screen copies taken before
// and after a box are compared to prove that the covered cells came back.
class Boxes : public FormsFixture {
 protected:
  // The cells come row by row, so the cell at row r and column c is entry r * 80 + c, which the
  // comparisons below rely on.
  std::vector<Cell> Screen() {
    std::vector<Cell> cells;
    ui.screen().ReadAll(cells);
    return cells;
  }
  // Neighbouring cells get different letters: (0, 0) holds 'a' and (9, 30) holds 'n', since 39 %
  // 26 is 13. A box that put its cells back one row or column off would therefore show up, which a
  // uniform fill would hide.
  void FillScreen() {
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) ui.screen().Write(r, c, Cell{static_cast<uint8_t>('a' + (r + c) % 26), 0x1E});
  }
};

TEST_F(Boxes, MessageBoxAnswersFromTheKeyboard) {
  struct Case {
    const char* name;
    int style;
    std::vector<uint16_t> keys;
    int answer;
  };
  // The style joins a button set and a default flag with OR. Esc answers Cancel even where the box
  // has no such button, as with OK alone and Yes/No.
  const Case cases[] = {
      {"OK with Enter", box::kOk, {bios_key::kEnter}, box::kAnswerOk},
      {"OK with Esc", box::kOk, {bios_key::kEscape}, box::kAnswerCancel},
      {"OK/Cancel default OK", box::kOkCancel, {bios_key::kEnter}, box::kAnswerOk},
      {"OK/Cancel second default", box::kOkCancel | box::kSecondDefault, {bios_key::kEnter}, box::kAnswerCancel},
      {"Yes/No/Cancel default Yes", box::kYesNoCancel, {bios_key::kEnter}, box::kAnswerYes},
      {"Yes/No/Cancel second default", box::kYesNoCancel | box::kSecondDefault, {bios_key::kEnter}, box::kAnswerNo},
      {"Yes/No/Cancel Right twice", box::kYesNoCancel, {bios_key::kRight, bios_key::kRight, bios_key::kEnter}, box::kAnswerCancel},
      {"Yes/No/Cancel Esc", box::kYesNoCancel, {bios_key::kEscape}, box::kAnswerCancel},
      {"Yes/No default Yes", box::kYesNo, {bios_key::kEnter}, box::kAnswerYes},
      {"Yes/No second default", box::kYesNo | box::kSecondDefault, {bios_key::kEnter}, box::kAnswerNo},
      {"Yes/No Esc answers 2", box::kYesNo, {bios_key::kEscape}, box::kAnswerCancel},
      {"Yes/No letter N", box::kYesNo, {bios_key::Char('n')}, box::kAnswerNo},
      {"Yes/No Tab then Space", box::kYesNo, {bios_key::kTab, bios_key::kSpace}, box::kAnswerNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys go in before the call, and each case must use up its own: a key left over would
    // answer the next box.
    for (uint16_t k : c.keys) driver.Key(k);
    EXPECT_EQ(ui.MsgBox("Question?", c.style, "TARNIVO"), c.answer);
  }
}

TEST_F(Boxes, MessageBoxAnswersAClickOnAButton) {
  // "Click No" in a Yes/No box: 19 x 6 cells centred at (9, 30); the buttons "[ Yes ]" at
  // column 32 and "[ No ]" at column 41 on row 13.
  driver.Click(13, 41);
  // The place follows from the sizes: (25 - 6) / 2 = 9 and (80 - 19) / 2 = 30, rounded down. "[
  // Yes ]" takes 7 cells from column 32, two blanks follow, and "[ No ]" starts at 32 + 7 + 2 =
  // 41, so this click hits its bracket.
  EXPECT_EQ(ui.MsgBox("Click No", box::kYesNo, "T"), box::kAnswerNo);
  driver.Click(13, 33);
  EXPECT_EQ(ui.MsgBox("Click No", box::kYesNo, "T"), box::kAnswerYes);
}

TEST_F(Boxes, TextBreaksAtCrOrCrLfAndKeepsLeadingBlanks) {
  // The fill holds no blanks, so the blanks in the strings searched for below can only come from
  // the box.
  FillScreen();
  driver.Key(bios_key::kEnter);
  std::vector<std::string> rows;
  // The rows have to be read inside the hook, since the box is off the screen again when MsgBox
  // returns.
  ui.SetBoxHook([&](const BoxRequest&) -> std::optional<BoxReply> {
    for (int r = 0; r < 25; ++r) rows.push_back(driver.Row(r));
    return BoxReply{box::kAnswerOk, ""};
  });
  ui.MsgBox("      Save, before Quitting?\r\nsecond\rthird\nstill third", box::kYesNoCancel, "TARNIVO");
  auto has = [&](const std::string& s) {
    for (const auto& r : rows)
      if (r.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("      Save, before Quitting?"));
  EXPECT_TRUE(has(" second "));
  // A lone line feed is no break: it stays in the row as character 10, while CR LF and CR each
  // began a new row above.
  EXPECT_TRUE(has("third\nstill third"));
  EXPECT_TRUE(has(" TARNIVO "));
  EXPECT_TRUE(has("[ Yes ]  [ No ]  [ Cancel ]"));
}

TEST_F(Boxes, LongTextsAreWrappedOrCutToFitTheScreen) {
  FillScreen();
  std::string word_text;
  for (int i = 0; i < 40; ++i) word_text += "word" + std::to_string(i) + " ";
  std::string long_run(300, 'x');
  std::string many_lines;
  for (int i = 0; i < 60; ++i) many_lines += "line " + std::to_string(i) + "\r\n";
  // The three texts strain different limits: many short words, one run of 300 characters with no
  // blank to break at, and 60 lines for 25 rows.
  for (const std::string& text : {word_text, long_run, many_lines}) {
    std::vector<Cell> before = Screen();
    bool drawn_inside = true;
    // The hook refers to locals of this pass, so it has to be replaced before the next box opens.
    ui.SetBoxHook([&](const BoxRequest&) -> std::optional<BoxReply> {
      // Every cell of the screen is still a screen cell: the box lies within 80 x 25.
      std::vector<Cell> now = Screen();
      int changed_rows = 0;
      for (int r = 0; r < 25; ++r) {
        bool changed = false;
        for (int c = 0; c < 80; ++c) changed |= !(now[r * 80 + c] == before[r * 80 + c]);
        changed_rows += changed;
      }
      drawn_inside = changed_rows > 0 && changed_rows <= 25;
      return BoxReply{box::kAnswerOk, ""};
    });
    ui.MsgBox(text, box::kOk, "T");
    EXPECT_TRUE(drawn_inside);
    EXPECT_EQ(Screen(), before) << "the box puts back what it covered";
  }
  // The wrapped text keeps every word, broken at blanks.
  std::string all;
  ui.SetBoxHook([&](const BoxRequest&) -> std::optional<BoxReply> {
    for (int r = 0; r < 25; ++r) all += driver.Row(r);
    return BoxReply{box::kAnswerOk, ""};
  });
  ui.MsgBox(word_text, box::kOk, "T");
  // The trailing blank keeps "word1 " from being found in "word10 ".
  for (int i = 0; i < 40; ++i) EXPECT_NE(all.find("word" + std::to_string(i) + " "), std::string::npos) << i;
}

TEST_F(Boxes, BoxesWorkWithNoFormAndPutBackTheCellsTheyCovered) {
  FillScreen();
  std::vector<Cell> before = Screen();
  driver.Key(bios_key::kEscape);
  EXPECT_EQ(ui.MsgBox("No form is loaded", box::kOkCancel, "TARNIVO"), box::kAnswerCancel);
  EXPECT_EQ(Screen(), before);
  driver.Type("typed");
  driver.Key(bios_key::kEnter);
  EXPECT_EQ(ui.InputBox("Name?", "TARNIVO", "default"), "typed") << "typing replaces the selected default";
  EXPECT_EQ(Screen(), before);
}

TEST_F(Boxes, InputBoxCancelGivesTheEmptyText) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    std::string result;
  };
  // The default text starts out selected. End drops the selection, so 's' is appended instead of
  // replacing the text. Tab goes from the field to OK and then to Cancel.
  const Case cases[] = {
      {"Enter takes the default", {bios_key::kEnter}, "default"},
      {"Esc cancels", {bios_key::Char('a'), bios_key::kEscape}, ""},
      {"Cancel button by Tab", {bios_key::kTab, bios_key::kTab, bios_key::kEnter}, ""},
      {"OK button by Tab", {bios_key::kTab, bios_key::kEnter}, "default"},
      {"End then typing appends", {bios_key::kEnd, bios_key::Char('s'), bios_key::kEnter}, "defaults"},
      {"Backspace", {bios_key::kEnd, bios_key::kBackspace, bios_key::kEnter}, "defaul"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint16_t k : c.keys) driver.Key(k);
    EXPECT_EQ(ui.InputBox("Prompt", "Title", "default"), c.result);
  }
}

TEST_F(Boxes, TheScriptChecksTitleTextAndStyle) {
  // Entries are used in order, one for each box, and supply the answers, so no keys are queued.
  driver.ExpectMessage("TARNIVO", "Sure?", box::kYesNo | box::kSecondDefault, box::kAnswerNo);
  driver.ExpectInput("TARNIVO", "New Sub Name", "MYSUB");
  driver.ExpectMessage("TARNIVO", "right text", box::kOk, box::kAnswerOk);
  EXPECT_EQ(ui.MsgBox("Sure?", box::kYesNo | box::kSecondDefault, "TARNIVO"), box::kAnswerNo);
  EXPECT_EQ(ui.InputBox("New Sub Name", "TARNIVO", ""), "MYSUB");
  // The title matches but the text and the style do not, which gives two failures from one box.
  // The entry is used up all the same, so the script still ends as done.
  ui.MsgBox("wrong text", box::kOkCancel, "TARNIVO");
  EXPECT_TRUE(driver.script_done());
  std::vector<std::string> failures = driver.TakeFailures();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("text"), std::string::npos);
  EXPECT_NE(failures[1].find("style"), std::string::npos);
  ASSERT_EQ(driver.boxes().size(), 3u);
  EXPECT_EQ(driver.boxes()[1].kind, BoxRequest::Kind::Input);
}

}  // namespace
}  // namespace forms_testing
