// The subroutine commands and their piece-map edits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/subroutines.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/fault_injector.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;
namespace box = forms::box;

// Runs the subroutine commands against a small project of two modules and a text file, or against
// none, and checks the boxes, the piece files and the map. Answers to the expected boxes are
// queued first, the command is then called directly, and SUBMAP.DAT is read back. The map is a
// flat list: a subroutine, marked with a tilde, belongs to the nearest module line above it, so
// its position decides its owner.
void LoadTwoModules(EditorFixture& ed) {
  ed.Loaded({{"MAIN", "; MAIN\r\n"},
             {"~One", "SUB One\r\nEND SUB\r\n"},
             {"~Two", "SUB Two\r\nEND SUB\r\n"},
             {"DATA", "; DATA\r\n"},
             {"NOTES.TXT", "notes\r\n"}});
  ed.Start();
}

const char* const kNewSubPrompt = "Enter the name of the New Subroutine.\rPress Enter.";

TEST(Subroutines, NewSubCutsTheNameAndPutsItLastUnderItsModule) {
  EditorFixture ed;
  LoadTwoModules(ed);
  // The typed name is trimmed, put in upper case and cut to eight characters: myproc2000 becomes
  // MYPROC20 in the file name, the SUB line and the map.
  ed.driver().ExpectInput("TARNIVO", kNewSubPrompt, "  myproc2000 ");
  editor::zecNewSub_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.Get("TEMP/MYPROC20.SUB"), "SUB MYPROC20\r\n\r\nEND SUB\r\n\x1A");
  // The new line goes after ~Two, the last subroutine of MAIN, and before DATA.TPS; further down
  // it would belong to another entry.
  EXPECT_EQ(ed.Get("SUBMAP.DAT"),
            ListFile({"MAIN.TPS", "~One", "~Two", "~MYPROC20", "DATA.TPS", "NOTES.TXT"}));
  EXPECT_EQ(ed.state().SaveState, "");
  EXPECT_EQ(ed.Get<forms::ListBox>("List2").List(3), "   MYPROC20");
}

TEST(Subroutines, NewSubAsksAgainForABadOrTakenName) {
  EditorFixture ed;
  LoadTwoModules(ed);
  // The answers meet the checks in turn: A.B holds a dot, con is a DOS device name, and one
  // matches the existing One because case does not count. The empty answer gives up.
  ed.driver().ExpectInput("TARNIVO", kNewSubPrompt, "A.B");
  ed.driver().ExpectInput("TARNIVO",
                          "The Subroutine A.B is an Invalid Format\rPlease re-enter, without path "
                          "specifications or punctuation.",
                          "con");
  ed.driver().ExpectInput("TARNIVO",
                          "The Subroutine CON is an Invalid Format\rPlease re-enter, without path "
                          "specifications or punctuation.",
                          "one");
  ed.driver().ExpectInput("TARNIVO", "The Subroutine ONE already exists!\rPlease try again.", "");
  const std::string map = ed.Get("SUBMAP.DAT");
  editor::zecNewSub_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.Get("SUBMAP.DAT"), map);
  // Five pieces were loaded, so a count of five shows that no refused name left a file behind.
  EXPECT_EQ(ed.FilesIn("TEMP").size(), 5u);
}

TEST(Subroutines, NewSubUnderATextFileIsRefused) {
  EditorFixture ed;
  LoadTwoModules(ed);
  ed.Get<forms::ListBox>("List1").SetListIndex(2);
  // The driver has to run before List2 follows the choice in List1; index 2 is NOTES.TXT, after
  // the two modules.
  ed.driver().Run();
  ASSERT_EQ(ed.Get<forms::ListBox>("List2").List(0), "NOTES.TXT");
  ed.driver().ExpectMessage("TARNIVO", "You can not add Subroutines to TXT files.", box::kOk, box::kAnswerOk);
  editor::zecNewSub_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
}

TEST(Subroutines, MoveSubTakesOnlyAnExactModuleName) {
  EditorFixture ed;
  LoadTwoModules(ed);
  ed.Get<forms::ListBox>("List2").SetListIndex(1);
  ed.driver().Run();
  // The text is split after \xFF because a hex escape takes in every hex digit that follows, and
  // the D and A of DATA are such digits.
  const std::string prompt = std::string("Moving One to what Module?\rChoose: MAIN.TPS\xFF") +
                             "DATA.TPS\xFF\rEnter the Module Name and Extension, then Press Enter.";
  // DATA lacks the extension and notes.txt is a text file that the prompt does not offer, so both
  // are refused; data.tps is taken in lower case. Each refusal adds one more line before the
  // prompt.
  ed.driver().ExpectInput("TARNIVO", prompt, "DATA");
  ed.driver().ExpectInput("TARNIVO", "Invalid Selection, Try Again!\r" + prompt, "notes.txt");
  ed.driver().ExpectInput("TARNIVO", "Invalid Selection, Try Again!\rInvalid Selection, Try Again!\r" + prompt,
                          "data.tps");
  ed.driver().ExpectMessage("TARNIVO", "Moving One To DATA.TPS?", box::kYesNo, box::kAnswerYes);
  editor::zecMoveSub_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  // Only the map line moves, to the end of DATA's part of the list; the piece keeps its file in
  // TEMP.
  EXPECT_EQ(ed.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~Two", "DATA.TPS", "~One", "NOTES.TXT"}));
  EXPECT_TRUE(ed.Has("TEMP/One.SUB"));
  EXPECT_EQ(ed.state().SaveState, "");
}

TEST(Subroutines, RemoveSubTakesThePieceAndItsMapLine) {
  EditorFixture ed;
  LoadTwoModules(ed);
  ed.Get<forms::ListBox>("List2").SetListIndex(2);
  ed.driver().Run();
  ed.driver().ExpectMessage("TARNIVO", "   ERASE Two?", box::kYesNo, box::kAnswerYes);
  editor::zecRemoveSub_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_FALSE(ed.Has("TEMP/Two.SUB"));
  EXPECT_EQ(ed.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~One", "DATA.TPS", "NOTES.TXT"}));
  EXPECT_EQ(ed.state().SaveState, "");
}

TEST(Subroutines, MissingPieceMapChangesNothing) {
  EditorFixture ed;
  LoadTwoModules(ed);
  ed.Get<forms::ListBox>("List2").SetListIndex(2);
  ed.driver().Run();
  // The map is removed only after the selection, so the command still reaches its question. The
  // piece must outlive the YES answer, which shows that the map is read before anything is erased.
  std::filesystem::remove(ed.dir.path() + "/ED/SUBMAP.DAT");
  ed.driver().ExpectMessage("TARNIVO", "   ERASE Two?", box::kYesNo, box::kAnswerYes);
  ed.driver().ExpectMessage("TARNIVO", "The piece map C:\\ED\\SUBMAP.DAT is missing or empty; nothing was changed.",
                            box::kOk, box::kAnswerOk);
  editor::zecRemoveSub_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.Has("TEMP/Two.SUB"));
  EXPECT_FALSE(ed.Has("SUBMAP.DAT"));
}

TEST(Subroutines, RefusalsOfEachCommand) {
  struct Case {
    const char* name;
    void (*command)(editor::EditorState&);
    bool load;
    // Entry of List2 to choose: 0 is the module line, which is no subroutine, 1 is a real one, and
    // -1 leaves the list alone.
    int select;
    const char* message;  // "" = the error cue alone
  } cases[] = {
      {"new sub with nothing loaded", editor::zecNewSub_Click, false, -1, "Please Load or Create a Module, first!"},
      {"move sub without a choice", editor::zecMoveSub_Click, true, 0, "Please Select the Subroutine to Move."},
      {"copy sub without a project", editor::zecCopySubAs_Click, true, 1, "Your application must first be saved as a Project."},
      {"copy sub with nothing loaded", editor::zecCopySubAs_Click, false, -1, "There are no Subroutines Here!"},
      {"remove sub without a choice", editor::zecRemoveSub_Click, true, 0, "Please Select the Subroutine to Remove."},
      {"remove sub with nothing loaded", editor::zecRemoveSub_Click, false, -1,
       "There are no Subroutines Available to Remove!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    if (c.load) LoadTwoModules(ed);
    else ed.Start();
    if (c.select >= 0) ed.Get<forms::ListBox>("List2").SetListIndex(c.select);
    ed.driver().ExpectMessage("TARNIVO", c.message, box::kOk, box::kAnswerOk);
    const size_t cues = ed.ErrorCues();
    c.command(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_GT(ed.ErrorCues(), cues);
  }
}

}  // namespace

// Each write and rename of a move fails in turn, until the move meets no fault. The piece map then
// names the subroutine once, under its old module or its new one: a subroutine that the map does
// not name would be left out of its module at the next save.
TEST(Subroutines, MoveSubKeepsTheSubroutineInTheMapWhateverWriteFails) {
  const std::string before = ListFile({"MAIN.TPS", "~One", "~Two", "DATA.TPS", "NOTES.TXT"});
  const std::string after = ListFile({"MAIN.TPS", "~Two", "DATA.TPS", "~One", "NOTES.TXT"});
  for (const uint8_t function : {uint8_t{0x40}, uint8_t{0x56}, uint8_t{0x3C}}) {
    // pass is the number of calls let through before the fault strikes. If a move made two such
    // calls, passes 0 and 1 would fail and pass 2 would find none left to fail.
    for (int pass = 0;; ++pass) {
      SCOPED_TRACE("function " + std::to_string(function) + ", calls passed " + std::to_string(pass));
      // Without a bound, a fault that never stayed armed would keep the loop going for ever.
      ASSERT_LT(pass, 50);
      EditorFixture ed;
      LoadTwoModules(ed);
      ed.Get<forms::ListBox>("List2").SetListIndex(1);
      ed.driver().Run();
      ed.driver().on_stall = nullptr;
      ed.driver().ExpectInput("TARNIVO",
                              std::string("Moving One to what Module?\rChoose: MAIN.TPS\xFF") +
                                  "DATA.TPS\xFF\rEnter the Module Name and Extension, then Press Enter.",
                              "DATA.TPS");
      ed.driver().ExpectMessage("TARNIVO", "Moving One To DATA.TPS?", box::kYesNo, box::kAnswerYes);
      // Armed after the load, so the calls made while starting the editor do not use the fault up.
      ed.FailWrite(function, pass);
      ed.driver().Key(0x1C0D);  // answers the failure's box, when one comes
      editor::zecMoveSub_Click(ed.state());
      const std::string map = ed.Get("SUBMAP.DAT");
      EXPECT_TRUE(map == before || map == after) << map;
      EXPECT_TRUE(ed.Has("TEMP/One.SUB"));
      // A fault still armed was never met, so the whole move went through: the map must be the new
      // one, and this function is done.
      if (ed.machine().dos().faults().armed()) {
        EXPECT_EQ(map, after);
        break;
      }
    }
  }
}
