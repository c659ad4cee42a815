// Save As of a module, a text file and the untitled text, with the overwrite question and a
// failed write; Remove Module's refusals and its loader run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/file_panel.h"
#include "editor/module_commands.h"
#include "swapshell/dos_error_text.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;
namespace box = forms::box;

// The line of 76 blanks that a saved module has between its pieces.
const std::string kBlanks(76, ' ');

// Takes the user's way through the file panel: the menu entry opens it, the name goes into Text2
// and the button confirms. Boxes that come up on the way open inside this call, so their answers
// must be queued beforehand.
void SaveAsTo(EditorFixture& ed, const std::string& name) {
  editor::zfcSaveAs_Click(ed.state());
  ed.Get<forms::TextBox>("Text2").SetText(name);
  editor::Command1_Click(ed.state());
}

// Save As joins the module text and its subroutines into one file with a blank line of 76
// characters before each subroutine. It writes a copy only: the editor goes on with the module it
// had.
TEST(SaveAs, AModuleIsWrittenFromItsPiecesAndTheLoadedSetStays) {
  struct Case {
    const char* what;
    std::vector<testing_support::Piece> pieces;
    std::string expected;
  };
  // Every piece ends its last line before the next thing is written. In the second case "PROC" has
  // no line end and gets CR LF, so the separator starts on a line of its own, and the END SUB at
  // the end of the file is completed in the same way.
  const Case cases[] = {
      {"two subroutines",
       {{"MAIN", "PROC\r\n"}, {"~A", "SUB A()\r\nEND SUB\r\n"}, {"~B", "SUB B()\r\nEND SUB\r\n"}},
       "PROC\r\n" + kBlanks + "\r\nSUB A()\r\nEND SUB\r\n" + kBlanks + "\r\nSUB B()\r\nEND SUB\r\n"},
      {"an unterminated last line of the module text",
       {{"MAIN", "PROC"}, {"~A", "SUB A()\r\nEND SUB"}},
       "PROC\r\n" + kBlanks + "\r\nSUB A()\r\nEND SUB\r\n"},
      {"no subroutines", {{"MAIN", "ONE\r\nTWO\r\n"}}, "ONE\r\nTWO\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    ed.Loaded(c.pieces);
    ed.Start();
    ed.driver().Run();
    // Counted just before the save, so that cues from start-up do not matter and only a new one
    // fails the test.
    const size_t cues = ed.ErrorCues();
    SaveAsTo(ed, "C:\\COPY.TPS");
    EXPECT_EQ(ed.dir.Read("COPY.TPS"), c.expected);
    EXPECT_EQ(ed.ErrorCues(), cues);
    // The list still names MAIN.TPS and not COPY.TPS.
    EXPECT_EQ(ed.Get<forms::ListBox>("List1").List(0), "MAIN.TPS");
    EXPECT_TRUE(ed.driver().boxes().empty());
  }
}

// The text is changed in the edit box and never saved by itself, so Save As has to pick up the
// edit first. The box text has no final line end, but the file gets one.
TEST(SaveAs, ATextFileCopiesItsEditedPiece) {
  EditorFixture ed;
  ed.Loaded({{"NOTES.TXT", "first\r\n"}});
  ed.Start();
  ed.driver().Run();
  ed.Get<forms::TextBox>("Text1").SetText("edited\r\nlines");
  SaveAsTo(ed, "C:\\NEW.TXT");
  EXPECT_EQ(ed.dir.Read("NEW.TXT"), "edited\r\nlines\r\n");
}

// A fresh editor for each answer keeps the first save from influencing the second. After No the
// old bytes must be untouched, so the file may not be opened for writing before the question is
// answered.
TEST(SaveAs, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  for (int answer : {box::kAnswerNo, box::kAnswerYes}) {
    SCOPED_TRACE(answer);
    EditorFixture ed;
    ed.Loaded({{"MAIN", "NEW TEXT\r\n"}});
    ed.Start();
    ed.driver().Run();
    // Placed in the root of drive C: after start-up, so that the target exists when the name is
    // confirmed.
    ed.dir.Write("OLD.TPS", "old bytes");
    ed.driver().ExpectMessage("TARNIVO", "C:\\OLD.TPS already exists, do you want to overwrite it?", box::kYesNo,
                              answer);
    SaveAsTo(ed, "C:\\OLD.TPS");
    EXPECT_TRUE(ed.driver().failures().empty());
    EXPECT_EQ(ed.dir.Read("OLD.TPS"), answer == box::kAnswerYes ? "NEW TEXT\r\n" : "old bytes");
  }
}

// The directory in the name does not exist, so creating the file fails with DOS error 3, path not
// found. The box shows the text for 256 + 3, two blanks and the number 259.
TEST(SaveAs, AFileThatCannotBeCreatedIsReportedWithoutTheSuccessCue) {
  EditorFixture ed;
  ed.Loaded({{"MAIN", "NEW TEXT\r\n"}});
  ed.Start();
  ed.driver().Run();
  const std::string expected = std::string(swapshell::ErrorTextOf(256 + 3)) + "  259";
  ed.driver().ExpectMessage("TARNIVO", expected, box::kOk, box::kAnswerOk);
  // The complete list of tones is kept for comparison, so one tone more after the failure is
  // enough to fail the test.
  const std::vector<int> before = ed.Tones();
  SaveAsTo(ed, "C:\\NO\\SUCH\\DIR.TPS");
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.driver().failures().empty());
  EXPECT_EQ(ed.Tones(), before);  // no success cue
}

// With one module loaded, as in the tests above, no choice is needed. With two the editor cannot
// tell which one is meant and must ask for a selection before it writes anything.
TEST(SaveAs, SeveralModulesAndNoneChosenIsRefused) {
  EditorFixture ed;
  ed.Loaded({{"MAIN", "A\r\n"}, {"SECOND", "B\r\n"}});
  ed.Start();
  ed.driver().Run();
  ed.driver().ExpectMessage("TARNIVO", "Please Select the Module to Save.", box::kOk, box::kAnswerOk);
  SaveAsTo(ed, "C:\\COPY.TPS");
  EXPECT_TRUE(ed.driver().script_done());
  // Has looks from the editor's directory C:\ED, so the step up leads to the root, where the file
  // would have been written.
  EXPECT_FALSE(ed.Has("../COPY.TPS"));
}

// Nothing is loaded, so the text has no module to belong to. It is written out first, and then the
// loader is run on the new file to make it a loaded one, which leaves nothing to save.
TEST(SaveAs, TheUntitledTextIsWrittenAndOpenedThroughTheLoader) {
  EditorFixture ed;
  ed.UseScriptedChildren();
  ed.Start();
  ed.driver().Run();
  std::string tail;
  ed.children().Add("TARSYS.EXE", [&](platform::ScriptedChild& child) -> uint8_t {
    tail = child.tail();
    return 0;
  });
  ed.Get<forms::TextBox>("Text1").SetText("typed\r\ntext");
  SaveAsTo(ed, "C:\\FRESH.TXT");
  EXPECT_EQ(ed.dir.Read("FRESH.TXT"), "typed\r\ntext\r\n");
  EXPECT_EQ(tail, "/NP:C:\\FRESH.TXT");
  EXPECT_EQ(ed.state().SaveState, "OK");
}

// Both refusals end the command at once: one message, one error cue and no loader run. The
// confirming question of the next test must not appear.
TEST(RemoveModule, RefusalsComeBeforeAnyQuestion) {
  struct Case {
    const char* what;
    std::vector<testing_support::Piece> pieces;
    int choose;  // List1 entry chosen, -1 none
    const char* message;
  };
  const Case cases[] = {
      {"nothing loaded", {}, -1, "There are no Modules Loaded!"},
      {"none chosen", {{"MAIN", "A\r\n"}, {"SECOND", "B\r\n"}}, -1, "Please Select the Module to Remove."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    ed.UseScriptedChildren();
    // An empty case skips this step, so that the editor starts with no index files at all.
    if (!c.pieces.empty()) ed.Loaded(c.pieces);
    ed.Start();
    ed.driver().Run();
    int runs = 0;
    // The comma counts the run and then gives 0 as the exit code.
    ed.children().Add("TARSYS.EXE", [&](platform::ScriptedChild&) -> uint8_t { return ++runs, 0; });
    if (c.choose >= 0) ed.Get<forms::ListBox>("List1").SetListIndex(c.choose);
    const size_t cues = ed.ErrorCues();
    ed.driver().ExpectMessage("TARNIVO", c.message, box::kOk, box::kAnswerOk);
    editor::zfcRemoveModule_Click(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_TRUE(ed.driver().failures().empty());
    EXPECT_EQ(ed.ErrorCues(), cues + 1);
    EXPECT_EQ(runs, 0);
  }
}

// The question names the module chosen in List1. Only OK leads to a loader run, and since the
// loaded set is smaller afterwards, SaveState is cleared; Cancel leaves it at "OK".
TEST(RemoveModule, OkRunsTheLoaderOnTheModuleShownAndCancelDoesNot) {
  for (int answer : {box::kAnswerCancel, box::kAnswerOk}) {
    SCOPED_TRACE(answer);
    EditorFixture ed;
    ed.UseScriptedChildren();
    ed.Loaded({{"MAIN", "A\r\n"}, {"SECOND", "B\r\n"}});
    ed.Start();
    ed.driver().Run();
    std::vector<std::string> tails;
    ed.children().Add("TARSYS.EXE", [&](platform::ScriptedChild& child) -> uint8_t {
      tails.push_back(child.tail());
      // Stands in for the loader's work: the lists it leaves no longer have SECOND.TPS, which is
      // why the reloaded List1 has a single entry.
      ed.Put("SUBMAP.DAT", ListFile({"MAIN.TPS"}));
      ed.Put("MODLIST.DAT", ListFile({"C:\\ED\\MAIN.TPS"}));
      return 0;
    });
    ed.Get<forms::ListBox>("List1").SetListIndex(1);
    // Lets the events set off by the choice finish before the command reads the selection.
    ed.driver().Run();
    ed.driver().ExpectMessage("TARNIVO", "   Removing Module SECOND.TPS   ", box::kOkCancel, answer);
    editor::zfcRemoveModule_Click(ed.state());
    EXPECT_TRUE(ed.driver().failures().empty());
    if (answer == box::kAnswerOk) {
      // The module is passed by its name alone, without a path, unlike the /NP: argument used for
      // opening a file.
      EXPECT_EQ(tails, std::vector<std::string>{"-M:SECOND.TPS"});
      EXPECT_EQ(ed.Get<forms::ListBox>("List1").ListCount(), 1);
      EXPECT_EQ(ed.state().SaveState, "");
    } else {
      EXPECT_TRUE(tails.empty());
      EXPECT_EQ(ed.state().SaveState, "OK");
    }
  }
}

}  // namespace
