// The clipboard commands, undo, the viewer, the caret topic of F1 and the paste-back.
#include <gtest/gtest.h>

#include <string>

#include "editor/clipboard.h"
#include "editor/context_help.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

forms::TextBox& Text1(EditorFixture& ed) { return ed.Get<forms::TextBox>("Text1"); }

// Both values are character counts from 0, over the text of the edit box.
void Select(EditorFixture& ed, int32_t start, int32_t length) {
  Text1(ed).SetSelStart(start);
  Text1(ed).SetSelLength(length);
}

void StartWithText(EditorFixture& ed, const std::string& text) {
  ed.Loaded({{"MAIN", text}});
  ed.Start();
}

TEST(ContextHelp, TopicOfTheCaretWord) {
  struct Case {
    const char* name;
    const char* text;
    // The position is counted from 0: in "A = PRINT(x) + 1" position 4 is the P. In "PRINTLN A"
    // position 9 is just behind the A and still finds that word, as a caret at the end of a line
    // should.
    int32_t sel_start;
    // A word with a bracket behind a longer name gives the name and "()"; "X(1)", with one
    // character before the bracket, gives plain "X". A blank or a word that begins with a bracket
    // falls back to the contents.
    const char* expected;
  } cases[] = {
      {"a call", "A = PRINT(x) + 1", 6, "PRINT()"},
      {"the call's first character", "A = PRINT(x) + 1", 4, "PRINT()"},
      {"a word that begins with (", "X = (a) + 1", 5, "CONTENTS"},
      {"one character before (", "Y = X(1)", 5, "X"},
      {"last word of a line", "PRINTLN A\r\nB=1", 9, "A"},
      {"lines without blanks", "ONE\r\nTWO\r\nTHREE", 6, "TWO"},
      {"position 0 is the first character", "CLS\r\n", 0, "CLS"},
      {"two characters", "AB", 1, "TEXT EDITOR COMMANDS"},
      {"a blank", "A  B", 2, "CONTENTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editor::CaretTopic(c.text, c.sel_start), c.expected);
  }
  // A word of 300 characters is cut to the limit instead of being refused.
  EXPECT_EQ(editor::CaretTopic(std::string(300, 'W'), 5).size(), editor::kTopicLimit);
}

TEST(ContextHelp, PasteBackStopsBeforeTheLineThatPassesTheLimit) {
  EditorFixture ed;
  ed.Start();
  std::string file;
  // 300 lines of 79 + 2 = 81 bytes make 24300, more than the paste-back takes.
  for (int i = 0; i < 300; ++i) file += std::string(79, 'a' + i % 26) + "\r\n";
  ed.Put("THELP/HPASTE.DAT", file);
  const std::string text = editor::PasteBackText(ed.state());
  // 222 lines make 17982 bytes and one more would make 18063. The text ends at a whole line, never
  // inside one.
  EXPECT_EQ(text.size(), 222u * 81u);
  // Every line end counts and an unterminated last line is a line.
  ed.Put("THELP/HPASTE.DAT", "first\nlast");
  EXPECT_EQ(editor::PasteBackText(ed.state()), "first\r\nlast\r\n");
}

TEST(ContextHelp, MissingViewerIsSaidAndTheClipboardKept) {
  EditorFixture ed;
  StartWithText(ed, "PRINTLN \"HI\"\r\n");
  ed.state().ui.clipboard().SetText("kept");
  ed.driver().ExpectMessage("TARNIVO", "Help file C:\\ED\\THELP.EXE not found!", box::kOk, box::kAnswerOk);
  editor::zhcLoader_Click(ed.state());
  // True only once the expected message has been shown and answered.
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.state().ui.clipboard().GetText(), "kept");
  // The topic stays empty when the viewer cannot be started.
  EXPECT_EQ(ed.state().HelpTopic, "");
  EXPECT_EQ(ed.state().StatusUpdateFlag, "YES");
}

TEST(Clipboard, CommandsWithASelection) {
  EditorFixture ed;
  StartWithText(ed, "HELLO WORLD");
  auto& clip = ed.state().ui.clipboard();
  Select(ed, 0, 5);
  editor::zecCopy_Click(ed.state());
  EXPECT_EQ(clip.GetText(), "HELLO");
  Select(ed, 5, 6);
  // Append joins the selection to the clipboard's text as it is, with no line end or blank between
  // them.
  editor::zecAppend_Click(ed.state());
  EXPECT_EQ(clip.GetText(), "HELLO WORLD");
  Select(ed, 0, 6);
  editor::zecCut_Click(ed.state());
  EXPECT_EQ(clip.GetText(), "HELLO ");
  EXPECT_EQ(Text1(ed).Text(), "WORLD");
  // EditorText has to follow the edit box after a cut, or later steps would work on the old text.
  EXPECT_EQ(ed.state().EditorText, "WORLD");
  Select(ed, 0, 1);
  editor::zecDelete_Click(ed.state());
  EXPECT_EQ(Text1(ed).Text(), "ORLD");
  // Delete, unlike Cut, leaves the clipboard alone, so the paste below still has the "HELLO " that
  // was cut.
  EXPECT_EQ(clip.GetText(), "HELLO ");
  Text1(ed).SetSelStart(4);
  editor::zecPaste_Click(ed.state());
  EXPECT_EQ(Text1(ed).Text(), "ORLDHELLO ");
  // The caret ends behind the pasted text: 4 + 6 = 10.
  EXPECT_EQ(Text1(ed).SelStart(), 10);
}

TEST(Clipboard, AppendAndPasteStayWithinTheCapacity) {
  struct Case {
    const char* name;
    // Both commands are refused when the two lengths together pass 32500: 32000 + 500 goes
    // through, 32000 + 501 does not.
    std::size_t clipboard;
    std::size_t other;  // the selection for Append, the edit box for Paste
    bool paste;
    bool refused;
  } cases[] = {
      {"append to 32500", 32000, 500, false, false},
      {"append past 32500", 32000, 501, false, true},
      {"paste to 32500", 500, 32000, true, false},
      {"paste past 32500", 501, 32000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    ed.Start();
    Text1(ed).SetText(std::string(c.other, 'x'));
    ed.state().ui.clipboard().SetText(std::string(c.clipboard, 'c'));
    if (c.refused) ed.driver().ExpectMessage("TARNIVO", "", box::kOk, box::kAnswerOk);
    if (c.paste) {
      // Replacing all 32000 characters by 501 would leave a short text, but the check adds 32000 +
      // 501 = 32501 and refuses.
      Select(ed, 0, static_cast<int32_t>(c.other));  // the selection a paste replaces still counts
      editor::zecPaste_Click(ed.state());
    } else {
      Select(ed, 0, static_cast<int32_t>(c.other));
      editor::zecAppend_Click(ed.state());
    }
    ed.driver().TakeFailures();
    EXPECT_EQ(ed.driver().boxes().size(), c.refused ? 1u : 0u);
    const std::size_t clip_after = ed.state().ui.clipboard().GetText().size();
    // A refused command must leave the clipboard at its old length, not filled up to the limit.
    if (c.refused) EXPECT_EQ(clip_after, c.clipboard);
    else if (!c.paste) EXPECT_EQ(clip_after, 32500u);
    else EXPECT_EQ(Text1(ed).Text(), std::string(c.clipboard, 'c'));
  }
}

TEST(Clipboard, UndoTogglesBetweenTheLoadedTextAndTheEdit) {
  EditorFixture ed;
  StartWithText(ed, "LOADED");
  Text1(ed).SetSelStart(0);
  Text1(ed).SetSelText("EDITED ");
  ASSERT_EQ(ed.state().UndoFlag, 1);
  editor::zecUndo_Click(ed.state());
  EXPECT_EQ(Text1(ed).Text(), "LOADED");
  // The first undo kept the edited text, so a second one brings it back; undo works as a switch
  // between two texts.
  editor::zecUndo_Click(ed.state());
  EXPECT_EQ(Text1(ed).Text(), "EDITED LOADED");
  EXPECT_EQ(ed.state().HelpTopic, "USE OF UNDO");
}

TEST(Clipboard, ViewerShowsReplacesClearsAndCloses) {
  EditorFixture ed;
  StartWithText(ed, "ONE TWO");
  ed.state().ui.clipboard().SetText("clip");
  editor::ztcShowClip_Click(ed.state());
  EXPECT_TRUE(ed.Get<forms::Control>("Frame9").Visible());
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Width(), 78);
  // The viewer takes its room from the edit box's height, 11 rows instead of 20; the width stays
  // 78.
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Height(), 11);
  auto& text4 = ed.Get<forms::TextBox>("Text4");
  EXPECT_EQ(text4.Text(), "clip");
  Select(ed, 0, 3);
  editor::zecCopy_Click(ed.state());  // Copy keeps the viewer with the clipboard
  EXPECT_EQ(text4.Text(), "ONE");
  // Takes the selection away, so that the next command has none and puts the window's whole text
  // into the clipboard.
  Text1(ed).SetSelStart(0);
  editor::Command4_Click(ed.state());  // without a selection: the whole window
  EXPECT_EQ(text4.Text(), "ONE TWO");
  editor::Command5_Click(ed.state());
  EXPECT_EQ(ed.state().ui.clipboard().GetText(), "");
  // The viewer has to be emptied together with the clipboard, or it would show text that can no
  // longer be pasted.
  EXPECT_EQ(text4.Text(), "");
  editor::Command6_Click(ed.state());
  EXPECT_FALSE(ed.Get<forms::Control>("Frame9").Visible());
  // Closing the viewer gives the edit box its full height back.
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Height(), 20);
  EXPECT_EQ(ed.Get<forms::Control>("Text1").Width(), 78);
}

TEST(Clipboard, AboutBoxSetsItsTopic) {
  EditorFixture ed;
  ed.Start();
  // The box has to be scripted before the click, because the click shows it and waits for its
  // answer.
  ed.driver().ExpectMessage("About", "                      TARNIVO", box::kOk, box::kAnswerOk);
  editor::zenuAbout_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.state().HelpTopic, "KVL TECHNICAL SUPPORT");
}

}  // namespace
