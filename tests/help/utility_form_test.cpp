// The utility form: copy, clear, print and close, and what the paste file then holds.
#include "help/utility_form.h"

#include <gtest/gtest.h>

#include "tests/help/help_fixture.h"

namespace help {
namespace {

using help_testing::BuildHelpFiles;
using help_testing::HelpRun;
using help_testing::Input;
using help_testing::Key;

// Key codes in the BIOS layout: scan code in the high byte, character in the low byte, 0 for keys
// without one. kShiftRight is the plain right arrow; the Shift state goes to Key as a separate
// argument.
constexpr uint16_t kF2 = 0x3C00, kTab = 0x0F09, kEnter = 0x1C0D, kEsc = 0x011B, kShiftRight = 0x4D00;

// Focus from Text1 to button n (1 to 4) and press it.
std::vector<Input> Press(int button) {
  // The buttons in Tab order are Copy, Clear, Print and Close. The Tabs are counted from Text1, so
  // a chain such as Press(1) + Press(4) relies on the focus being back in Text1 after Copy; the
  // same goes for Print.
  std::vector<Input> keys(static_cast<size_t>(button), Key(kTab));
  keys.push_back(Key(kEnter));
  return keys;
}

// Joins key sequences in the order they are played. The left side is taken by value, so a named
// sequence used in a sum stays unchanged. A bare brace list cannot be an operand of +, hence the
// spelled-out vector types in the tests.
std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class UtilityFormTest : public ::testing::Test {
 protected:
  // The help files must be in place before Start, and PageLines is read after Startup has
  // succeeded. tweak is handed to Start to alter the machine profile, for example to add a
  // printer.
  void StartOn(const std::vector<std::string>& lines,
               const std::function<void(platform::MachineProfile&)>& tweak = {}) {
    run.PutHelpFiles(BuildHelpFiles({{"CONTENTS", lines}}));
    run.Start("", tweak);
    ASSERT_TRUE(run.Startup());
    // The expected text comes from UnformatTopic itself, so the form tests check what is handed
    // over and not how it is formatted; the UnformatTopic test covers that.
    page_text = UnformatTopic(run.state->PageLines);
  }
  std::string Paste() { return run.Has("THELP\\HPASTE.DAT") ? run.Get("THELP\\HPASTE.DAT") : "<none>"; }
  HelpRun run;
  std::string page_text;
};

TEST(UnformatTopic, DropsMarkupKeepsLinkMarksAndTrimsLines) {
  std::vector<std::string> lines = {"a \xF7" "4Ered\xF7" "07   ", "\x11LINK\x10  "};
  for (int i = 0; i < 98; ++i) lines.push_back("    ");
  int progress = 0;
  std::vector<std::string> shown;
  const std::string text = UnformatTopic(lines, [&](const std::string& s) {
    ++progress;
    shown.push_back(s);
  });
  // Each line is trimmed at its end and closed with CR LF, so a line of blanks leaves just the CR
  // LF. The 17 characters are 7 + 8 + 2 for the first three lines.
  EXPECT_EQ(text.substr(0, 17), "a red\r\n\x11LINK\x10\r\n\r\n");
  // The 100 lines report progress five times. The dots grow from four to eight by the third report
  // and start again at two with the fourth.
  EXPECT_EQ(progress, 5);
  EXPECT_EQ(shown[0], "Unformatting Help Topic, Please Wait....");
  EXPECT_EQ(shown[2], "Unformatting Help Topic, Please Wait........");
  EXPECT_EQ(shown[3], "Unformatting Help Topic, Please Wait..");
  // It stops before the line that would pass 32500 characters.
  const std::vector<std::string> big(400, std::string(98, 'x'));
  const std::string cut = UnformatTopic(big);
  EXPECT_EQ(cut.size(), 32500u);
  EXPECT_EQ(UnformatTopic(std::vector<std::string>(401, std::string(98, 'x'))).size(), 32500u);
}

TEST_F(UtilityFormTest, CopyCloseAndEscHandTheTextOverOnce) {
  StartOn({"some text", "\x11LINK\x10"});
  // The form is closed twice, by its button and then by Esc without a new copy, and the paste file
  // must still hold the text once.
  run.RunPages(std::vector<Input>{Key(kF2)} + Press(1) + Press(4) + std::vector<Input>{Key(kF2), Key(kEsc)});
  EXPECT_EQ(Paste(), page_text + "\r\n\x1A");
  EXPECT_EQ(run.Row(1).substr(0, 11), " \x11" "CONTENTS\x10");
  // The rule line in the text shows that Copy takes the whole page, not just the topic's own
  // lines.
  EXPECT_NE(page_text.find(std::string(80, '\xCD')), std::string::npos);
}

TEST_F(UtilityFormTest, CopyTwiceHoldsTheTextTwiceAndClearEmptiesIt) {
  StartOn({"twice"});
  run.RunPages(std::vector<Input>{Key(kF2)} + Press(1) + Press(1) + Press(4));
  // A second Copy appends to the clipboard, while the closing CR LF and Ctrl-Z appear once, at the
  // end of the file.
  EXPECT_EQ(Paste(), page_text + page_text + "\r\n\x1A");
  // Clear leaves the focus on its button: two Tabs reach Close.
  run.RunPages(std::vector<Input>{Key(kF2)} + Press(2) + std::vector<Input>{Key(kTab), Key(kTab), Key(kEnter)});
  // Cleared: nothing to hand over, so the paste file of the earlier close stays as it was.
  EXPECT_EQ(Paste(), page_text + page_text + "\r\n\x1A");
}

TEST_F(UtilityFormTest, ClosingWithoutCopyingWritesNothing) {
  StartOn({"text"});
  run.RunPages({Key(kF2), Key(kEsc)});
  EXPECT_EQ(Paste(), "<none>");
}

TEST_F(UtilityFormTest, ASelectionIsCopiedAlone) {
  StartOn({"text"});
  std::vector<Input> select = {Key(kF2)};
  // Four presses with Shift select from the start of the text: a blank, the link mark, "C" and
  // "O". Copy then takes these instead of the whole page.
  for (int i = 0; i < 4; ++i) select.push_back(Key(kShiftRight, 0x02));
  run.RunPages(select + Press(1) + Press(4));
  EXPECT_EQ(Paste(), page_text.substr(0, 4) + "\r\n\x1A");
}

TEST_F(UtilityFormTest, TheClipboardHoldsAtMost32500Characters) {
  StartOn({"text"});
  struct Case {
    std::string label;
    size_t before;
    bool accepted;
  };
  // The room left decides: with the page's own length still free the copy fits exactly, and with
  // one character less it is refused whole, leaving the clipboard as it was.
  for (const Case& c : std::vector<Case>{{"exactly full", kClipboardCapacity - page_text.size(), true},
                                         {"one more", kClipboardCapacity - page_text.size() + 1, false}}) {
    SCOPED_TRACE(c.label);
    run.forms_layer->clipboard().SetText(std::string(c.before, 'c'));
    // Both cases share one run, so the boxes are emptied to count only this case's messages.
    run.boxes.clear();
    run.RunPages(std::vector<Input>{Key(kF2)} + Press(1) + Press(4));
    EXPECT_EQ(run.forms_layer->clipboard().GetText().size(), c.accepted ? kClipboardCapacity : c.before);
    ASSERT_EQ(run.boxes.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(run.boxes[0].title, "TARNIVO HELP UTILITY");
      EXPECT_EQ(run.boxes[0].text, "Appending the Clipboard contents will exceed its capacity.");
    }
  }
}

TEST_F(UtilityFormTest, PrintGoesToTheFirstReadyPortWithItsPageEject) {
  const std::string sink = run.dir.path() + "/lpt2.out";
  StartOn({"print me"}, [&](platform::MachineProfile& p) {
    // Index 1 is the second port. The first stays not ready, as in the unaltered profile, so Print
    // has to pass over it.
    p.printers[1].present = true;
    p.printers[1].sink_file = sink;
  });
  run.RunPages(std::vector<Input>{Key(kF2)} + Press(3) + Press(4));
  EXPECT_TRUE(run.boxes.empty());
  // The page eject is the form feed after the text.
  EXPECT_EQ(run.dir.Read("lpt2.out"), page_text + "\f");
}

TEST_F(UtilityFormTest, WithoutAReadyPrinterItSaysSo) {
  StartOn({"print me"});
  run.RunPages(std::vector<Input>{Key(kF2)} + Press(3) + Press(4));
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].text, "Might wanna' check your Printer!");
  EXPECT_EQ(run.boxes[0].title, "TARNIVO HELP UTILITY");
}

TEST_F(UtilityFormTest, TheLegendsF2ZoneOpensTheFormOnARightClickOnly) {
  StartOn({"text"});
  // Text put on the clipboard beforehand makes an opened form visible: closing it writes "kept" to
  // the paste file. The left click leaves no file, so the form did not open.
  run.forms_layer->clipboard().SetText("kept");
  run.RunPages(help_testing::LeftClick(25, 35));
  EXPECT_EQ(Paste(), "<none>");
  run.RunPages(help_testing::RightClick(25, 35) + std::vector<Input>{Key(kEsc)});
  EXPECT_EQ(Paste(), "kept\r\n\x1A");
}

}  // namespace
}  // namespace help
