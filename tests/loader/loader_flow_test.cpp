// Whole loader runs on a headless machine: the work files, every piece byte for byte, the boxes
// with their texts and styles, the screens and how the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/machine/machine.h"

#include "tests/loader/loader_fixture.h"

namespace {

using testing_support::ExpectedBox;
using testing_support::ListFile;

constexpr int kOk = 0;
// 256 puts the default on the second button, so a bare Enter answers No here and in the
// three-button box below.
constexpr int kYesNo = 4 + 256;
constexpr int kYesNoCancel = 3 + 256;
// These are the answers given to a box, not its style: kOkAnswer is 1, while the style kOk above
// is 0.
constexpr int kYes = 6, kNo = 7, kEsc = 2, kOkAnswer = 1;

using namespace testing_support::sample;
using testing_support::DuplicateSubroutineBox;
using testing_support::kConversionLastLine;

// The first line of the state file is fixed to the program directory; the test that gives it
// another directory spells out the whole file instead.
std::string State(const std::string& project, const std::string& start, std::size_t files,
                  std::size_t bytes) {
  return testing_support::StateFile("C:\\ED\\", project, start, files, bytes);
}

// The state of a run that loaded nothing. Its fifth line, where a load puts the byte count, is a
// blank and not "0", so this is spelled out here.
const std::string kDefaultState = ListFile({"C:\\ED\\", "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "});

class LoaderFlow : public ::testing::Test {
 protected:
  // The editor has to exist in the program directory: a load that succeeds without it still ends
  // on the farewell screen, as MissingEditorGivesTheFarewellScreen shows.
  void SetUp() override { fx.Put("TARNIVO.EXE", "stand-in"); }

  // Each module is followed in the map by its subroutines, marked with "~". The module's remaining
  // text becomes a .MOD piece, a subroutine a .SUB piece, and a text file keeps its own name.
  void ExpectMainLoadedWithNotes() {
    EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "NOTES.TXT"}));
    EXPECT_EQ(fx.Get("TEMP/MAIN.MOD"), kMainMod);
    EXPECT_EQ(fx.Get("TEMP/A.SUB"), kASub);
    EXPECT_EQ(fx.Get("TEMP/B.SUB"), kBSub);
    EXPECT_EQ(fx.Get("TEMP/NOTES.TXT"), kNotes);
    // The full listing is compared, so a stray or leftover piece fails the test too.
    EXPECT_EQ(fx.Pieces(), (std::vector<std::string>{"A.SUB", "B.SUB", "MAIN.MOD", "NOTES.TXT"}));
  }

  void ExpectEditorStarted(const loader::Ending& ending) {
    EXPECT_TRUE(ending.start_editor);
    EXPECT_EQ(ending.editor_path, "C:\\ED\\TARNIVO.EXE");
  }

  void ExpectFarewell(const loader::Ending& ending) {
    EXPECT_FALSE(ending.start_editor);
    EXPECT_FALSE(fx.Has("TARNIVO.DAT"));
    EXPECT_FALSE(fx.Has("SUBMAP.DAT"));
    EXPECT_FALSE(fx.Has("MODLIST.DAT"));
    EXPECT_FALSE(fx.Has("TEMP"));
    // substr counts from 0 and Attribute from 1, so offset 26 here and column 27 below are the
    // same cell, the first letter of the 25-character message.
    EXPECT_EQ(fx.ScreenRow(18).substr(26, 25), "Thanks for using TARNIVO!");
    EXPECT_EQ(fx.Attribute(18, 27), 9);
    EXPECT_EQ(fx.ScreenRow(1), std::string(80, '\xFF'));
    EXPECT_EQ(fx.Attribute(1, 1), 10);
  }

  std::size_t Size(const std::string& s) { return s.size(); }
  // The state file counts the bytes of the pieces, not of the source: blank lines that fall
  // between subroutines are in no piece. Tests add the size of other pieces to this sum.
  std::size_t kMainPieces = kMainMod.size() + kASub.size() + kBSub.size();

  testing_support::LoaderFixture fx;
};

// The tail starts with a blank, as DOS passes it, and names the project without its extension. The
// state file counts pieces, not project lines: two lines give MAIN.MOD, A.SUB, B.SUB and
// NOTES.TXT, so 4.
TEST_F(LoaderFlow, ProjectWithModuleTextSubroutinesAndTextFile) {
  fx.Put("MYPROJ.PRJ", "MAIN.TPS\r\nNOTES.TXT\r\n");
  fx.Put("MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  const auto ending = fx.Run(" MYPROJ");
  EXPECT_EQ(fx.boxes_left, 0);
  ExpectEditorStarted(ending);
  ExpectMainLoadedWithNotes();
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"MAIN.TPS", "NOTES.TXT"}));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("C:\\ED\\MYPROJ.PRJ", "MAIN.TPS", 4, kMainPieces + kNotes.size()));
}

// MAIN.PRJ and MAIN.TPS both fit the bare name. The project's empty first line is passed over, and
// its lower-case names are raised in the map and the module list, while the state file keeps
// "main.tps" as written.
TEST_F(LoaderFlow, BareNamePrefersTheProjectAndKeepsItsStartLineAsWritten) {
  fx.Put("MAIN.PRJ", "\r\nmain.tps\r\nnotes.txt");
  fx.Put("MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  ExpectEditorStarted(fx.Run("MAIN"));
  ExpectMainLoadedWithNotes();
  // The last line has no CR LF and is loaded all the same.
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"MAIN.TPS", "NOTES.TXT"}));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("C:\\ED\\MAIN.PRJ", "main.tps", 4, kMainPieces + kNotes.size()));
}

// A module named directly, outside any project: the state file says NONE for the project, and the
// module list holds the full path in capitals, since the source is not in the program directory.
TEST_F(LoaderFlow, LowerCaseFullPathAndTrailingDot) {
  for (const char* tail : {"c:\\work\\main", "C:\\WORK\\MAIN."}) {
    SCOPED_TRACE(tail);
    fx.dir.Write("WORK/MAIN.TPS", kMain);
    // Pieces of the first tail would clash with those of the second: a name counts as taken when
    // its piece is already in TEMP\.
    std::filesystem::remove_all(fx.dir.path() + "/ED/TEMP");
    std::filesystem::remove(fx.dir.path() + "/ED/SUBMAP.DAT");
    std::filesystem::remove(fx.dir.path() + "/ED/MODLIST.DAT");
    ExpectEditorStarted(fx.Run(tail));
    EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
    EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"C:\\WORK\\MAIN.TPS"}));
    EXPECT_EQ(fx.Get("TEMP/MAIN.MOD"), kMainMod);
    EXPECT_FALSE(fx.Has("MAIN.TPS"));  // the working copy is gone
    EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("NONE", "MAIN.TPS", 3, kMainPieces));
  }
}

// Loading from another directory normally makes a working copy in the program directory and
// deletes it afterwards. Here a user's file already has that name, so both the copying and the
// deleting could destroy it; the pieces must still come from the source in C:\WORK.
TEST_F(LoaderFlow, WorkingCopyNeverTouchesAUsersFileOfTheSameName) {
  fx.dir.Write("WORK/MAIN.TPS", kMain);
  fx.Put("MAIN.TPS", "users own file\r\n");
  ExpectEditorStarted(fx.Run("C:\\WORK\\MAIN.TPS"));
  EXPECT_EQ(fx.Get("MAIN.TPS"), "users own file\r\n");
  EXPECT_EQ(fx.Get("TEMP/A.SUB"), kASub);
}

// "/NP:" is the tail the running editor uses to replace everything loaded. The old piece and both
// old lists must be gone, and the run ends without asking for the editor to be started, because it
// is already there.
TEST_F(LoaderFlow, EditorStartedResetLoadsAndEnds) {
  fx.Put("TARNIVO.DAT", kDefaultState);
  fx.Put("SUBMAP.DAT", ListFile({"OLD.TPS"}));
  fx.Put("MODLIST.DAT", ListFile({"OLD.TPS"}));
  fx.Put("TEMP/OLD.MOD", "old\r\n");
  fx.Put("MAIN.TPS", kMain);
  const auto ending = fx.Run("/NP:MAIN.TPS");
  EXPECT_FALSE(ending.start_editor);
  EXPECT_EQ(fx.Pieces(), (std::vector<std::string>{"A.SUB", "B.SUB", "MAIN.MOD"}));
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"C:\\ED\\MAIN.TPS"}));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("NONE", "MAIN.TPS", 3, kMainPieces));
}

TEST_F(LoaderFlow, EditorStartedAddKeepsTheLoadedSetAndTheEditorsLines) {
  fx.Put("P.PRJ", "MAIN.TPS\r\n");
  fx.Put("MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  fx.Run("P");
  // Replaces the state file with one whose directory and project differ from what the loader would
  // write itself. The add must keep those two lines, while the start item X and both zero counts
  // are worked out again from the loaded set.
  fx.Put("TARNIVO.DAT", ListFile({"C:\\PROJ\\", "C:\\PROJ\\P.PRJ", "X", "0", "0", " ", " ", " ", " ", " "}));
  EXPECT_FALSE(fx.Run("/A:NOTES.TXT").start_editor);
  ExpectMainLoadedWithNotes();
  // The entry from the project stays as its line had it; the file added by itself is listed with
  // its full path.
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"MAIN.TPS", "C:\\ED\\NOTES.TXT"}));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"),
            ListFile({"C:\\PROJ\\", "C:\\PROJ\\P.PRJ", "MAIN.TPS", "4",
                      std::to_string(kMainPieces + kNotes.size()), " ", " ", " ", " ", " "}));
}

// Removes one module of three, then the other two one by one. The name in the tail is lower case
// and must still match.
TEST_F(LoaderFlow, RemoveModuleDropsItsPiecesAndRebuildsTheModuleList) {
  fx.Put("P.PRJ", "MAIN.TPS\r\nNOTES.TXT\r\nSUB\\OTHER.TPS\r\n");
  fx.Put("MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  fx.Put("SUB/OTHER.TPS", "X\r\n\r\nSUB C\r\nEND SUB\r\n");
  fx.Run("P");
  EXPECT_FALSE(fx.Run("-M:main.tps").start_editor);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"NOTES.TXT\r\nOTHER.TPS\r\n~C"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"NOTES.TXT\r\nOTHER.TPS\r\n"}));
  EXPECT_EQ(fx.Pieces(), (std::vector<std::string>{"C.SUB", "NOTES.TXT", "OTHER.MOD"}));
  // The start item moves to the first entry left. Three pieces remain: the notes, OTHER.MOD with
  // "X" and CR LF (3 bytes), and C.SUB with "SUB C" and "END SUB", each with CR LF (7 + 9 = 16).
  // The blank line between them is not counted.
  EXPECT_EQ(fx.Get("TARNIVO.DAT"),
            State("C:\\ED\\P.PRJ", "NOTES.TXT", 3, kNotes.size() + 3 + 16));
  // The last one: both lists deleted, the start item Untitled.
  fx.Run("-M:OTHER.TPS");
  fx.Run("-M:NOTES.TXT");
  EXPECT_FALSE(fx.Has("SUBMAP.DAT"));
  EXPECT_FALSE(fx.Has("MODLIST.DAT"));
  EXPECT_EQ(fx.Pieces(), std::vector<std::string>{});
  // With nothing left the project line still stands; the start item and the counts fall back.
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("C:\\ED\\P.PRJ", "Untitled", 0, 0));
}

// No such file is put on the disk, so the refusal goes by the name alone: a plain missing name
// would bring the question about creating it. The run goes on to the editor with nothing loaded.
TEST_F(LoaderFlow, HelpFilePrefixIsRefused) {
  const auto ending = fx.Run("C:\\ED\\\xFF \xFFHELP.HLP", {{"You may not open the THELP HELP Files!", kOk, kOkAnswer}});
  EXPECT_EQ(fx.boxes_left, 0);
  ExpectEditorStarted(ending);
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), kDefaultState);
}

TEST_F(LoaderFlow, EmptyCommandLineWritesTheDefaultState) {
  ExpectEditorStarted(fx.Run(""));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), kDefaultState);
  EXPECT_FALSE(fx.Has("SUBMAP.DAT"));
  EXPECT_TRUE(std::filesystem::is_directory(fx.dir.path() + "/ED/TEMP"));
}

// The module itself is fine, so the missing editor alone turns the ending into the farewell, which
// also deletes the pieces made by then.
TEST_F(LoaderFlow, MissingEditorGivesTheFarewellScreen) {
  std::filesystem::remove(fx.dir.path() + "/ED/TARNIVO.EXE");
  fx.Put("MAIN.TPS", kMain);
  ExpectFarewell(fx.Run("MAIN"));
}

// A module with a long host name gives a piece that no find result can hold whole: the farewell
// still removes TEMP\ (through the piece's short alias), so the next load finds no leftover
// module of that name. The project line's trailing blanks are DOS padding.
TEST_F(LoaderFlow, LongNamedModulePiecesLeaveWithTheFarewell) {
  // Kept so that the editor can be put back for the second run, which has to load the same project
  // without a duplicate box.
  const std::string editor = fx.Get("TARNIVO.EXE");
  std::filesystem::remove(fx.dir.path() + "/ED/TARNIVO.EXE");
  fx.Put("LONG.PRJ", "verylongname.tps  \r\n");
  fx.Put("verylongname.tps", kMain);
  ExpectFarewell(fx.Run("LONG"));
  fx.Put("TARNIVO.EXE", editor);
  ExpectEditorStarted(fx.Run("LONG"));
  EXPECT_EQ(fx.Pieces(), (std::vector<std::string>{"A.SUB", "B.SUB", "VERYLONGNAME.MOD"}));
  EXPECT_EQ(fx.boxes_left, 0);
}

// The part of the question that both kinds of run share. The last line depends on who started the
// run, because No quits for a user but returns to the loaded set for the editor. Boxes are
// compared as exact text, so the blank before the line break after "directory" counts.
const std::string kConversion =
    "TARNIVO does not recognize C:\\ED\\NOTES.DOC\r\nas a qualified filename. You may load files "
    "having: PRJ, TPS,\r\nor TXT extensions.\r\n\r\nChoosing YES copies C:\\ED\\NOTES.DOC to the "
    "current directory \r\nand Renames it using the TPS extension.\r\n\r\n";

// Yes copies the file under the TPS extension and loads the copy, so the module list names
// NOTES.TPS. The text has no subroutine, which makes the module piece equal to the whole file.
TEST_F(LoaderFlow, OtherKindConvertedOnYes) {
  fx.Put("NOTES.DOC", "line\r\n");
  const auto ending = fx.Run("NOTES.DOC",
      {{kConversion + kConversionLastLine, kYesNoCancel, kYes}});
  EXPECT_EQ(fx.boxes_left, 0);
  ExpectEditorStarted(ending);
  EXPECT_EQ(fx.Get("NOTES.TPS"), "line\r\n");
  EXPECT_EQ(fx.Get("TEMP/NOTES.MOD"), "line\r\n");
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"NOTES.TPS"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"C:\\ED\\NOTES.TPS"}));
}

// One question with three outcomes: No ends a user's run on the farewell, Esc starts the editor
// with the default state, and No in an editor's run changes nothing. The runs build on each other:
// the state file checked last is the one Esc left behind.
TEST_F(LoaderFlow, OtherKindNoQuitsEscStartsEmpty) {
  fx.Put("NOTES.DOC", "line\r\n");
  const std::string user_question = kConversion + kConversionLastLine;
  ExpectFarewell(fx.Run("NOTES.DOC", {{user_question, kYesNoCancel, kNo}}));
  EXPECT_FALSE(fx.Has("NOTES.TPS"));
  ExpectEditorStarted(fx.Run("NOTES.DOC", {{user_question, kYesNoCancel, kEsc}}));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), kDefaultState);
  EXPECT_FALSE(fx.Has("NOTES.TPS"));
  // From the editor the question is Yes/No, and No leaves the work files alone.
  fx.Put("SUBMAP.DAT", ListFile({"X.TPS"}));
  EXPECT_FALSE(fx.Run("/A:NOTES.DOC", {{kConversion + "NO returns, without loading the file.", kYesNo, kNo}}).start_editor);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"X.TPS"}));
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), kDefaultState);
}

// Yes to the conversion does not cover replacing a file. The second box asks that separately, and
// No there has to leave the existing NOTES.TPS with its old bytes.
TEST_F(LoaderFlow, OverwriteQuestionForAnExistingConvertedName) {
  fx.Put("NOTES.DOC", "new\r\n");
  fx.Put("NOTES.TPS", "old\r\n");
  fx.Run("NOTES.DOC", {{kConversion + kConversionLastLine, kYesNoCancel, kYes},
                       {"C:\\ED\\NOTES.TPS already exists, should I overwrite it?", kYesNo, kNo}});
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("NOTES.TPS"), "old\r\n");
}

TEST_F(LoaderFlow, NewModuleAnswered) {
  const std::string question = "C:\\ED\\FRESH does not exist, would you like to create it?";
  ExpectEditorStarted(fx.Run("FRESH", {{question, kYesNo, kYes}}));
  EXPECT_EQ(fx.boxes_left, 0);
  const std::string made = fx.Get("FRESH.TPS");
  // The header carries the time of the run, so just its fixed ends are compared: the first 13
  // bytes are the name line ("; " + 9 + CR LF), the last 6 an empty comment line and a blank line.
  EXPECT_EQ(made.substr(0, 13), "; FRESH.TPS\r\n");
  EXPECT_EQ(made.substr(made.size() - 6), "; \r\n\r\n");
  EXPECT_EQ(fx.Get("TEMP/FRESH.MOD"), made);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"FRESH.TPS"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"C:\\ED\\FRESH.TPS"}));
  // Esc counts as No here, unlike in the conversion question, where Esc goes on to an empty
  // editor.
  for (const int answer : {kNo, kEsc}) {
    SCOPED_TRACE(answer);
    ExpectFarewell(fx.Run("OTHER", {{"C:\\ED\\OTHER does not exist, would you like to create it?", kYesNo, answer}}));
    EXPECT_FALSE(fx.Has("OTHER.TPS"));
  }
}

// The second line costs one box and is skipped, with nothing undone: the first copy's pieces and
// its single entry in each list stay.
TEST_F(LoaderFlow, DuplicateModuleIsSkippedInsideAProject) {
  fx.Put("P.PRJ", "MAIN.TPS\r\nMAIN.TPS\r\n");
  fx.Put("MAIN.TPS", kMain);
  const auto ending = fx.Run("P", {{"TARNIVO has found a duplicate Module name,\r\nin its attempt to load your "
                                    "programs.  The\r\nmodule MAIN.TPS will not be loaded.", kOk, kOkAnswer}});
  EXPECT_EQ(fx.boxes_left, 0);
  ExpectEditorStarted(ending);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"MAIN.TPS"}));
}

// A piece name is the subroutine's name cut to eight characters, and case does not matter on a DOS
// disk. "Abcdefghij" gives "Abcdefgh", which meets the ABCDEFGH.SUB put there; the last character
// is then replaced, giving "Abcdefg_". "A" has one character, so its new name is "_".
TEST_F(LoaderFlow, DuplicateSubroutineRenamedOnYes) {
  fx.Put("P.PRJ", "MAIN.TPS\r\nTWO.TPS\r\n");
  fx.Put("MAIN.TPS", kMain);
  fx.Put("TWO.TPS", "T\r\n\r\nSUB Abcdefghij\r\nEND SUB\r\n\r\nSUB A\r\nEND SUB\r\n");
  // The clash is found from the file in TEMP\: no map line names this piece.
  fx.Put("TEMP/ABCDEFGH.SUB", "taken\r\n");
  fx.Run("P", {{DuplicateSubroutineBox("Abcdefghij", "Abcdefg_"), kYesNo, kYes},
               {DuplicateSubroutineBox("A", "_"), kYesNo, kYes}});
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "TWO.TPS", "~Abcdefg_", "~_"}));
  // Just the piece and its map line are renamed; the text keeps the subroutine's own name.
  EXPECT_EQ(fx.Get("TEMP/Abcdefg_.SUB"), "SUB Abcdefghij\r\nEND SUB\r\n");
  EXPECT_EQ(fx.Get("TEMP/_.SUB"), "SUB A\r\nEND SUB\r\n");
  EXPECT_EQ(fx.Get("TEMP/A.SUB"), kASub);
}

// C is put before B on purpose: by the time B clashes with the loaded module's piece, the run has
// already met TWO's module text and C. No must take all of that back and leave the earlier load's
// pieces, map and list byte for byte.
TEST_F(LoaderFlow, DuplicateSubroutineNoUndoesOnlyThisRun) {
  fx.Put("MAIN.TPS", kMain);
  fx.Run("/NP:MAIN.TPS");
  const std::string map = fx.Get("SUBMAP.DAT");
  const std::string list = fx.Get("MODLIST.DAT");
  fx.Put("TWO.TPS", "T\r\n\r\nSUB C\r\nEND SUB\r\n\r\nSUB B\r\nEND SUB\r\n");
  EXPECT_FALSE(fx.Run("/A:TWO.TPS", {{DuplicateSubroutineBox("B", "_"), kYesNo, kNo}})
                   .start_editor);
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), map);
  EXPECT_EQ(fx.Get("MODLIST.DAT"), list);
  EXPECT_EQ(fx.Pieces(), (std::vector<std::string>{"A.SUB", "B.SUB", "MAIN.MOD"}));
  // Started by the user, No ends on the farewell screen.
  ExpectFarewell(fx.Run("TWO.TPS", {{DuplicateSubroutineBox("B", "_"), kYesNo, kNo}}));
}

TEST_F(LoaderFlow, ProjectLineLimit) {
  std::string project = "MAIN.TPS\r\n";
  for (int i = 2; i <= 32500; ++i) project += "MISSING.TXT\r\n";
  project += "NOTES.TXT\r\n";
  fx.Put("BIG.PRJ", project);
  fx.Put("MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  fx.Run("BIG", {{"TARNIVO can not load more than 32500 modules.", kOk, kOkAnswer}});
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
}

// Three kinds of bad project. T lists a text file before its module and is refused as a whole. D
// has two lines of other kinds, each reported in its own box, and still starts the editor with
// nothing loaded. O has one such line and gets a single box saying the project was not loaded.
TEST_F(LoaderFlow, ProjectStartLineAndInvalidLines) {
  fx.Put("T.PRJ", "NOTES.TXT\r\nMAIN.TPS\r\n");
  fx.Put("NOTES.TXT", kNotes);
  fx.Put("MAIN.TPS", kMain);
  ExpectFarewell(fx.Run("T", {{"    TARSYS can not load your Project file...\r\nA TPS File must be the Startup or top list file!", kOk, kOkAnswer}}));

  fx.Put("D.PRJ", "notes.doc\r\nX.BAS\r\n");
  const std::string head = "C:\\ED\\D.PRJ contains files with invalid formats.\r\nEither load or add the files "
                           "separately, or See Help\r\non Proper File Extensions and Building Project Files.\r\n\r\n";
  // The names appear in capitals in the boxes although the project writes "notes.doc".
  ExpectEditorStarted(fx.Run("D", {{head + "NOTES.DOC was not loaded.\r\n", kOk, kOkAnswer},
                                   {head + "X.BAS was not loaded.\r\n", kOk, kOkAnswer}}));
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("C:\\ED\\D.PRJ", "Untitled", 0, 0));

  fx.Put("O.PRJ", "NOTES.DOC\r\n");
  fx.Run("O", {{"C:\\ED\\O.PRJ contains files with invalid formats.\r\nEither load or add the files separately, or "
                "See Help\r\non Proper File Extensions and Building Project Files.\r\n\r\nYour Project file was not loaded.\r\n",
                kOk, kOkAnswer}});
  EXPECT_EQ(fx.boxes_left, 0);
}

// A user's run reports the empty project and quits. From the editor the same project is accepted
// without a box (an unscripted one would fail the test) and becomes the current project with
// nothing in it.
TEST_F(LoaderFlow, EmptyProjectFile) {
  fx.Put("E.PRJ", "");
  ExpectFarewell(fx.Run("E", {{"C:\\ED\\E.PRJ is an invalid format or was not found.", kOk, kOkAnswer}}));
  fx.Put("E.PRJ", "");
  EXPECT_FALSE(fx.Run("/NP:E.PRJ").start_editor);
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("C:\\ED\\E.PRJ", "Untitled", 0, 0));
}

}  // namespace

namespace {

TEST_F(LoaderFlow, FailedPieceWriteAbortsAndUndoesTheRun) {
  fx.Put("MAIN.TPS", kMain);
  // The first write of 30 bytes or more (the module text) fails as a full disk does: short.
  bool failed = false;
  // Runs as the prepare step, so the hook is in place before the loader makes its first DOS call.
  const auto hook = [&failed](platform::Machine& machine) {
    // The handler needs the old vector, but Hook returns it only after the handler has been handed
    // over. The shared slot is filled in afterwards, and the handler's copy of the pointer keeps
    // it alive once this function has returned.
    auto previous = std::make_shared<platform::FarPtr>();
    *previous = machine.Hook(0x21, "short write", [&machine, previous, &failed](platform::Registers& r) {
      // Function 40h is the DOS write, with the byte count in CX. The flag lets a single write
      // fail, so the writes that follow work again.
      if (!failed && r.ah() == 0x40 && r.cx >= 30) {
        failed = true;
        // DOS reports a full disk without an error: carry clear and fewer bytes in AX than asked
        // for. The loader has to compare the counts to notice it.
        r.ax = 0;
        r.set_carry(false);
        return;
      }
      // All other calls go on to the previous handler; without this no DOS service would work
      // during the run.
      machine.CallInterruptHandler(*previous, r);
    });
  };
  EXPECT_FALSE(fx.Run("/NP:MAIN.TPS",
                      {{"TARNIVO encountered a problem while loading C:\\ED\\MAIN.TPS!\r\nCouldn't copy "
                        "C:\\ED\\MAIN.TPS to C:\\ED\\TEMP\\MAIN.MOD\r\nDrive or device write fault (or Disk Full)", kOk, kOkAnswer}},
                      hook)
                   .start_editor);
  // Proves that a write was large enough to meet the fault.
  EXPECT_TRUE(failed);
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Pieces(), std::vector<std::string>{});
  EXPECT_FALSE(fx.Has("SUBMAP.DAT"));
  EXPECT_FALSE(fx.Has("MODLIST.DAT"));
}

// The three names are a path that leads out of TEMP\, a DOS device and a wildcard. None can serve
// as a file name, so the loader makes one up; the test cannot predict it and checks the form, the
// map line and the text instead.
TEST_F(LoaderFlow, UnsafeSubroutineNamesGetGeneratedPieceNames) {
  fx.Put("MAIN.TPS", "M\r\n\r\nSUB ..\\EVIL\r\nEND SUB\r\nSUB CON\r\nEND SUB\r\nSUB A*B\r\nEND SUB\r\n");
  ExpectEditorStarted(fx.Run("MAIN"));
  const auto pieces = fx.Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  // This is where TEMP\..\EVIL.SUB would have landed.
  EXPECT_FALSE(fx.Has("EVIL.SUB"));
  const std::string map = fx.Get("SUBMAP.DAT");
  std::vector<std::string> subs;
  for (const auto& piece : pieces) {
    if (piece == "MAIN.MOD") continue;
    // Eight characters and ".SUB" make 12; the first eight must also stand in the map after "~",
    // or the piece could not be found again.
    ASSERT_EQ(piece.size(), 12u) << piece;
    EXPECT_NE(map.find("~" + piece.substr(0, 8) + "\r\n"), std::string::npos) << piece;
    subs.push_back(fx.Get("TEMP/" + piece));
  }
  // Pieces come in the order of their made-up names, so the texts are sorted before they are
  // compared.
  std::sort(subs.begin(), subs.end());
  EXPECT_EQ(subs, (std::vector<std::string>{"SUB ..\\EVIL\r\nEND SUB\r\n", "SUB A*B\r\nEND SUB\r\n",
                                            "SUB CON\r\nEND SUB\r\n"}));
}

// A text file gets its own message, not the one for modules, and the map keeps its single line.
TEST_F(LoaderFlow, TextFileNamedTwiceIsRefused) {
  fx.Put("NOTES.TXT", kNotes);
  fx.Run("/NP:NOTES.TXT");
  EXPECT_FALSE(fx.Run("/A:NOTES.TXT", {{"C:\\ED\\NOTES.TXT has already been loaded!", kOk, kOkAnswer}}).start_editor);
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"NOTES.TXT"}));
}

}  // namespace

namespace {

// A read-only source gives pieces and a working copy that the loader, the editor and the undo can
// write and delete: the source's attributes stay with the source.
TEST_F(LoaderFlow, ReadOnlySourcesLeaveNoReadOnlyPieceOrCopy) {
  namespace fs = std::filesystem;
  // Takes the write permission away from everyone, which makes the file read-only on the host.
  const auto read_only = [](const std::string& host) {
    fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
  const auto writable = [](const std::string& host) {
    return (fs::status(host).permissions() & fs::perms::owner_write) != fs::perms::none;
  };
  fx.dir.Write("WORK/MAIN.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  // Without a subroutine the module is copied whole, as a text file is; these two are the pieces
  // that could inherit the source's attributes. MAIN.TPS lies elsewhere and tests the working
  // copy, which must be deletable.
  fx.Put("WHOLE.TPS", "no subroutines\r\n");
  fx.Put("P.PRJ", "C:\\WORK\\MAIN.TPS\r\nNOTES.TXT\r\nWHOLE.TPS\r\n");
  for (const std::string& host : {fx.dir.path() + "/WORK/MAIN.TPS", fx.dir.path() + "/ED/NOTES.TXT",
                                 fx.dir.path() + "/ED/WHOLE.TPS"}) {
    read_only(host);
  }
  ExpectEditorStarted(fx.Run("P"));
  EXPECT_FALSE(fx.Has("MAIN.TPS"));  // the working copy is gone
  for (const char* piece : {"TEMP/NOTES.TXT", "TEMP/WHOLE.MOD"}) {
    SCOPED_TRACE(piece);
    ASSERT_TRUE(fx.Has(piece));
    EXPECT_TRUE(writable(fx.dir.path() + "/ED/" + piece));
  }
  // Removing the text file deletes its piece.
  fx.Run("-M:NOTES.TXT");
  EXPECT_FALSE(fx.Has("TEMP/NOTES.TXT"));
  // An editor's run that is undone deletes the whole copy it made.
  fx.Put("DUP.TPS", "D\r\n\r\nSUB A\r\nEND SUB\r\nSUB A\r\nEND SUB\r\n");
  // WHOLE.TPS and NOTES.TXT are copied before DUP.TPS fails, so the undo has copies of read-only
  // files to delete. "/NP:" drops the earlier load first, which leaves the clash between the two
  // subroutines A inside DUP.TPS itself.
  fx.Put("Q.PRJ", "WHOLE.TPS\r\nNOTES.TXT\r\nDUP.TPS\r\n");
  fx.Run("/NP:Q.PRJ", {{DuplicateSubroutineBox("A", "_"), kYesNo, kNo}});
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Pieces(), std::vector<std::string>{});
}

}  // namespace

namespace {

// "/" separates directories as "\" does: a project line written with it names the same pieces,
// and no piece lands outside TEMP\.
TEST_F(LoaderFlow, ProjectLinesWithForwardSlashesKeepTheirPiecesInTemp) {
  // Lies in the root of C:, one level above the program directory.
  fx.dir.Write("UP.TXT", kNotes);
  fx.Put("LIB/UTIL.TPS", "U\r\n\r\nSUB X\r\nEND SUB\r\n");
  fx.Put("S.PRJ", "LIB/UTIL.TPS\r\n../UP.TXT\r\n");
  ExpectEditorStarted(fx.Run("S"));
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Pieces(), (std::vector<std::string>{"UP.TXT", "UTIL.MOD", "X.SUB"}));
  // The map holds bare names, while the module list below keeps each line's directories and its
  // slashes as written.
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"UTIL.TPS", "~X", "UP.TXT"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"LIB/UTIL.TPS", "../UP.TXT"}));
  EXPECT_EQ(fx.Get("TEMP/UP.TXT"), kNotes);
  // If "../UP.TXT" were taken for a plain name, its piece would be written to TEMP\../UP.TXT,
  // which is this file.
  EXPECT_FALSE(fx.Has("UP.TXT"));
}

// Trailing blanks of a project line are padding: the map line names the piece, the module list
// holds the name without them, and the state file counts the module.
TEST_F(LoaderFlow, ProjectLinesDropTheirTrailingBlanks) {
  fx.Put("LNZ.TPS", kMain);
  fx.Put("NOTES.TXT", kNotes);
  fx.Put("P.PRJ", "lnz.tps   \r\nNOTES.TXT \r\n");
  ExpectEditorStarted(fx.Run("P"));
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"LNZ.TPS", "~A", "~B", "NOTES.TXT"}));
  EXPECT_EQ(fx.Get("MODLIST.DAT"), ListFile({"LNZ.TPS", "NOTES.TXT"}));
  // The start item loses its blanks too but keeps its lower case; a count of 4 shows that the
  // padded module was found and split.
  EXPECT_EQ(fx.Get("TARNIVO.DAT"), State("C:\\ED\\P.PRJ", "lnz.tps", 4, kMainPieces + kNotes.size()));
}

// A name that turns out to be a directory is refused with a message, not offered as a new
// module; a run the editor started leaves what is loaded as it is.
TEST_F(LoaderFlow, ADirectoryIsRefused) {
  // Putting a file below it creates the directory WORK, so the bare name in the tail meets a
  // directory and no project or module.
  fx.Put("WORK/MAIN.TPS", kMain);
  const std::string refused =
      "C:\\ED\\WORK is a directory. TARNIVO loads project (PRJ), module (TPS) and text (TXT) files.";
  ExpectFarewell(fx.Run("WORK", {{refused, kOk, kOkAnswer}}));
  EXPECT_EQ(fx.boxes_left, 0);
  // The farewell clears the loader's own files; the directory and its contents stay.
  EXPECT_TRUE(fx.Has("WORK/MAIN.TPS"));

  // The farewell left no work files, so a small loaded set is put in place for the editor's run to
  // preserve.
  fx.Put("SUBMAP.DAT", ListFile({"OLD.TPS"}));
  fx.Put("MODLIST.DAT", ListFile({"OLD.TPS"}));
  fx.Put("TEMP/OLD.MOD", "old\r\n");
  EXPECT_FALSE(fx.Run("/A:WORK", {{refused, kOk, kOkAnswer}}).start_editor);
  EXPECT_EQ(fx.boxes_left, 0);
  EXPECT_EQ(fx.Get("SUBMAP.DAT"), ListFile({"OLD.TPS"}));
  EXPECT_EQ(fx.Pieces(), std::vector<std::string>{"OLD.MOD"});
  // No new module was made under the directory's name.
  EXPECT_FALSE(fx.Has("WORK.TPS"));
}

}  // namespace
