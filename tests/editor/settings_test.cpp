// The settings file, the colour schemes, Display Colors and Environment.
#include <gtest/gtest.h>

#include <string>

#include "editor/settings.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/runtime.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;
namespace box = forms::box;

// The path in the text is the fixture's program directory, C:\ED, so the text holds only for an
// editor started there.
const std::string kDisplayText =
    "These choices affect some of the environment object colors.\r\n\r\n"
    "Choice 1:  Blue and Black on Grey   [default]\r\n"
    "Choice 2:  Grey on Blue, Light Cyan and Blue on Black\r\n"
    "Choice 3:  Black on Cyan\r\n"
    "Choice 4:  Cyan, Red on Black\r\n\r\n"
    "Upon a valid selection, the file C:\\ED\\TARNIVO.CFG\r\n"
    "will be created, or replaced if existing.";

// Settings always come out as three lines here: an absent first line becomes "1", an absent second
// or third one an empty string. The 0x1A at the end of a file is not taken for a line, as the
// two-line case shows with its empty third entry.
TEST(Settings, ShortOrMissingFileIsCompletedWhenRead) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: none
    std::vector<std::string> expected;
  } cases[] = {
      {"missing", nullptr, {"1", "", ""}},
      {"one line without a CR", "3", {"3", "", ""}},
      {"two lines", "2\r\nC:\\PPLC.EXE\r\n\x1A", {"2", "C:\\PPLC.EXE", ""}},
      {"whole", "4\r\nC:\\C.EXE\r\nC:\\E.EXE\r\n\x1A", {"4", "C:\\C.EXE", "C:\\E.EXE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    // The file has to be in place before Start, which is when the settings are read.
    if (c.file) ed.Put("TARNIVO.CFG", c.file);
    ed.Start();
    EXPECT_EQ(ed.state().Settings, c.expected);
    EXPECT_EQ(ed.Has("TARNIVO.CFG"), c.file != nullptr);  // nothing is written at start-up
  }
}

// The first line may carry a leading space, so " 3" selects scheme 3, and a number outside 1 to 4
// gets the colours of scheme 1, as "7" does.
TEST(Settings, EachSchemeColoursItsControls) {
  struct Case {
    const char* line1;
    int panel_fore, panel_back, editor_fore, editor_back, look4;
  } cases[] = {
      {"1", 0, 7, 1, 7, 0}, {"2", 11, 0, 7, 1, 1}, {" 3", 0, 3, 0, 3, 0}, {"4", 3, 0, 3, 0, 4}, {"7", 0, 7, 1, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    EditorFixture ed;
    ed.Put("TARNIVO.CFG", ListFile({c.line1, "", ""}));
    ed.Start();
    for (const char* name : {"Frame2", "List3", "Frame9", "Text4"}) {
      // The control's name is added to the message because the trace names only the scheme.
      EXPECT_EQ(ed.Get<forms::Control>(name).ForeColor(), c.panel_fore) << name;
      EXPECT_EQ(ed.Get<forms::Control>(name).BackColor(), c.panel_back) << name;
    }
    // Only the background of this control is compared, so it stands outside the loop above.
    EXPECT_EQ(ed.Get<forms::Control>("cmdIDone").BackColor(), c.panel_back);
    for (const char* name : {"Text1", "lblSETS", "Picture2", "Label2", "List1", "List2"}) {
      EXPECT_EQ(ed.Get<forms::Control>(name).ForeColor(), c.editor_fore) << name;
      EXPECT_EQ(ed.Get<forms::Control>(name).BackColor(), c.editor_back) << name;
    }
    EXPECT_EQ(ed.state().ui.look().Get(4), c.look4);
  }
}

// A valid answer is stored just as typed, with the space in " 3" kept, which the reader accepts.
// An invalid or empty one is stored as "1" instead of leaving the file unwritten. With no earlier
// file, the other two lines are written empty.
TEST(Settings, DisplayColorsStoresTheAnswerOrOne) {
  struct Case {
    const char* answer;
    const char* stored;
  } cases[] = {{" 3", " 3"}, {"7", "1"}, {"", "1"}, {"4", "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EditorFixture ed;
    ed.Start();
    ed.driver().ExpectMessage("TARNIVO", kDisplayText, box::kOk, box::kAnswerOk);
    ed.driver().ExpectInput("TARNIVO", "Choose: 1, 2, 3, or 4", c.answer);
    editor::zscDisplay_Click(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.Get("TARNIVO.CFG"), ListFile({c.stored, "", ""}));
  }
}

// The two program paths are asked for one after the other, and each is stored on its own line, so
// an empty answer to the first must not shift or drop the second.
TEST(Settings, EnvironmentOffersDefaultsAndKeepsAnEmptyAnswerOut) {
  EditorFixture ed;
  ed.Start();
  ed.driver().ExpectMessage("TARNIVO", "", box::kYesNo, box::kAnswerYes);
  ed.driver().ExpectInput("TARNIVO", "Enter the Path and Filename of your Compiler.", "");
  ed.driver().ExpectInput("TARNIVO", "Enter the Path and Filename of your PCB or Screen Editor.", "C:\\USR\\BIN\\NANO");
  editor::zscEnvironment_Click(ed.state());
  ed.driver().TakeFailures();  // the first box's text is checked by its own case below
  // Stops the test here if a box did not come, since the lines below index the second and third
  // one.
  ASSERT_EQ(ed.driver().boxes().size(), 3u);
  // Neither path is set yet, so the boxes offer the built-in defaults.
  EXPECT_EQ(ed.driver().boxes()[1].default_text, "C:\\ED\\PPLC.EXE");
  EXPECT_EQ(ed.driver().boxes()[2].default_text, "C:\\ZED\\ZT.EXE");
  // The empty answer is stored as an empty line, not replaced by the default that was offered, and
  // the scheme line is filled in as "1".
  EXPECT_EQ(ed.Get("TARNIVO.CFG"), ListFile({"1", "", "C:\\USR\\BIN\\NANO"}));
}

// Only the question is scripted, with no answer for an input box, and the settings file, absent at
// the start, must still be absent afterwards.
TEST(Settings, EnvironmentAnsweredNoWritesNothing) {
  EditorFixture ed;
  ed.Start();
  ed.driver().ExpectMessage("TARNIVO",
                            "The following 2 inputboxes will inform TARNIVO of\r\n"
                            "the location and program names for your  Compiler\r\n"
                            "as well as your Screen Editor program.\r\n\r\n"
                            "Choose YES to continue, NO to exit this function.",
                            box::kYesNo, box::kAnswerNo);
  editor::zscEnvironment_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_FALSE(ed.Has("TARNIVO.CFG"));
}

}  // namespace
