// The real TARSYS.EXE run from a temporary program directory, with a stand-in TARNIVO.EXE that
// records how it was started; the work files and every piece compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/sample_project.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using namespace testing_support::sample;
using testing_support::ListFile;

// The DOS form of a host path on drive C: (the host root), as the platform shows it.
std::string DosPath(const std::string& host) {
  // Only the ASCII letters a to z are raised, by subtracting 32; other bytes pass through
  // unchanged. For example /tmp/x/PROG gives C:\TMP\X\PROG, with no backslash at the end.
  std::string dos = "C:";
  for (char c : host) dos += c == '/' ? '\\' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return dos;
}

// A DOS colour as the terminal's palette numbers it (red and blue swap places).
int TerminalColour(int dos) {
  // The low three bits go through the table and the bright bit, 8, is kept as it is. DOS 9 gives 8
  // + kLow[1] = 12, while DOS 10 gives 8 + kLow[2] = 10 and so stays the same.
  constexpr int kLow[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return (dos & 8) + kLow[dos & 7];
}

// Each test gets its own program directory, but the runs within one test share it. What one run
// leaves there is the next run's starting point, so a test that needs a fresh start deletes the
// files itself between runs.
class TarsysE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    fs::create_directories(prog);
    fs::copy_file(std::string(TARN_PROGRAM_DIR) + "/TARSYS.EXE", prog + "/TARSYS.EXE");
    WriteStandIn();
    // canonical() resolves symbolic links and needs the directory to exist, so this comes after
    // create_directories. The backslash at the end lets tests append a file name directly.
    dos_prog = DosPath(fs::canonical(prog).string()) + "\\";
  }

  void WriteStandIn() {
    // The script writes its argument count, its arguments and TARN_COMMAND_TAIL next to itself.
    // Without STARTED.LOG the editor was not started, and a second start overwrites the log of the
    // first.
    Put("TARNIVO.EXE",
        "#!/bin/sh\n"
        "{ echo \"args:$#:$*\"; echo \"entry:$TARN_COMMAND_TAIL\"; } > \"$(dirname \"$0\")/STARTED.LOG\"\n");
    fs::permissions(prog + "/TARNIVO.EXE", fs::perms::owner_all);
  }

  void Put(const std::string& name, const std::string& bytes) {
    // Names may hold a directory, such as WORK/MAIN.TPS, so the parent is made first.
    fs::create_directories(fs::path(prog + "/" + name).parent_path());
    // Binary mode keeps the bytes exact, and the temporary stream is closed at the end of the
    // statement, so the file is complete before a run reads it.
    std::ofstream(prog + "/" + name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) { return testing_support::ReadHostFile(prog + "/" + name); }
  bool Has(const std::string& name) { return fs::exists(prog + "/" + name); }

  // A key to send once the text shows: the answer to a box.
  struct Step {
    std::string shown;
    std::string keys;
  };

  // Runs TARSYS.EXE on a pseudo-terminal with the arguments, answering boxes as the steps say;
  // its exit status (or the stand-in editor's, when it took over). The last screen is kept.
  int Run(std::vector<std::string> args, const std::vector<Step>& steps = {}) {
    std::vector<std::string> argv{prog + "/TARSYS.EXE"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The new session replaces the one before, so Screen() and the checks below see the latest run
    // only.
    session = std::make_unique<testing_support::PtySession>(argv, std::vector<std::string>{}, prog);
    for (const Step& step : steps) {
      if (!session->WaitForText(step.shown, std::chrono::seconds(60))) {
        ADD_FAILURE() << "never shown: " << step.shown << "\n" << Screen() << "\ntranscript:\n" << session->transcript();
        // No test expects -1, so the caller's check of the status fails too. Returning here also
        // avoids waiting for the exit of a program that may still be waiting for a key.
        return -1;
      }
      session->Send(step.keys);
    }
    const auto status = session->WaitForExit(std::chrono::seconds(60));
    if (!status) {
      ADD_FAILURE() << "TARSYS.EXE did not end\n" << Screen();
      return -1;
    }
    return *status;
  }

  std::string Screen() const {
    std::string text;
    for (int r = 0; r < 25; ++r) text += session->screen().RowText(r) + "\n";
    return text;
  }

  // The end without an editor: the closing text is on the screen and the work files are gone. It
  // also demands that no STARTED.LOG exists, so a test whose earlier run started the editor must
  // delete that log first.
  void ExpectFarewellScreen() {
    const auto& s = session->screen();
    EXPECT_NE(s.RowText(17).find("Thanks for using TARNIVO!"), std::string::npos) << Screen();
    const auto text_cell = s.Cell(17, 26);
    EXPECT_EQ(text_cell.glyph, U'T');
    EXPECT_EQ(text_cell.fg, TerminalColour(9));
    const auto fill = s.Cell(0, 0);
    // The blank cells hold DOS character FFh, which the host shows as a no-break space, so a plain
    // space would not match.
    EXPECT_EQ(fill.glyph, U'\u00A0');
    EXPECT_EQ(fill.fg, TerminalColour(10));
    EXPECT_FALSE(Has("TARNIVO.DAT"));
    EXPECT_FALSE(Has("SUBMAP.DAT"));
    EXPECT_FALSE(Has("MODLIST.DAT"));
    EXPECT_FALSE(Has("TEMP"));
    EXPECT_FALSE(Has("STARTED.LOG"));
  }

  std::string State(const std::string& project, const std::string& start, std::size_t files,
                    std::size_t bytes) {
    // The count and the bytes cover all loaded pieces, not just modules: MAIN.TPS with subroutines
    // A and B, plus NOTES.TXT, makes 4 files.
    return testing_support::StateFile(dos_prog, project, start, files, bytes);
  }

  void ExpectEditorStartedEmpty() {
    const std::string host_editor = fs::canonical(prog + "/TARNIVO.EXE").string();
    // echo adds the last newline itself, so the variable holds the editor's host path, one newline
    // and nothing after it. That is how an empty command tail looks here.
    EXPECT_EQ(Get("STARTED.LOG"), "args:0:\nentry:" + host_editor + "\n\n");
    EXPECT_FALSE(session->screen().alternate_screen());
  }

  // Members are destroyed in reverse order, so the session goes before the directory it ran in.
  testing_support::TempDir dir;
  std::unique_ptr<testing_support::PtySession> session;
  std::string prog;
  std::string dos_prog;
};

TEST_F(TarsysE2e, ProjectNamedByItsHostPathHandsOverToTheEditor) {
  Put("MYPROJ.PRJ", "MAIN.TPS\r\nNOTES.TXT\r\n");
  Put("MAIN.TPS", kMain);
  Put("NOTES.TXT", kNotes);
  EXPECT_EQ(Run({prog + "/MYPROJ.PRJ"}), 0);
  ExpectEditorStartedEmpty();
  // SUBMAP.DAT lists each module followed by its subroutines, marked with ~, while MODLIST.DAT
  // lists the files alone.
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "NOTES.TXT"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({"MAIN.TPS", "NOTES.TXT"}));
  EXPECT_EQ(Get("TEMP/MAIN.MOD"), kMainMod);
  EXPECT_EQ(Get("TEMP/A.SUB"), kASub);
  EXPECT_EQ(Get("TEMP/B.SUB"), kBSub);
  EXPECT_EQ(Get("TEMP/NOTES.TXT"), kNotes);
  EXPECT_EQ(Get("TARNIVO.DAT"), State(dos_prog + "MYPROJ.PRJ", "MAIN.TPS", 4, kMainPieces + kNotes.size()));
}

// Both MAIN.PRJ and MAIN.TPS fit the bare name, and the project wins. The state keeps main.tps as
// the project spells it, though SUBMAP.DAT has it in capitals.
TEST_F(TarsysE2e, BareNameWithProjectAndModuleLoadsTheProject) {
  Put("MAIN.PRJ", "main.tps\r\n");
  Put("MAIN.TPS", kMain);
  EXPECT_EQ(Run({"MAIN"}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(Get("TARNIVO.DAT"), State(dos_prog + "MAIN.PRJ", "main.tps", 3, kMainPieces));
}

TEST_F(TarsysE2e, LowerCaseFullPathAndTrailingDot) {
  Put("WORK/MAIN.TPS", kMain);
  std::string lower = dos_prog + "WORK\\MAIN";
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& arg : {lower, dos_prog + "WORK\\MAIN."}) {
    SCOPED_TRACE(arg);
    // The first argument's results are removed so that the second cannot pass on what the first
    // left behind.
    fs::remove_all(prog + "/TEMP");
    fs::remove(prog + "/SUBMAP.DAT");
    fs::remove(prog + "/MODLIST.DAT");
    EXPECT_EQ(Run({arg}), 0);
    EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
    // A module opened without a project is listed with its full path, but the state names it
    // without one.
    EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "WORK\\MAIN.TPS"}));
    EXPECT_EQ(Get("TEMP/A.SUB"), kASub);
    EXPECT_FALSE(Has("MAIN.TPS"));
    EXPECT_EQ(Get("TARNIVO.DAT"), State("NONE", "MAIN.TPS", 3, kMainPieces));
  }
}

// The three runs build on each other and their order matters: /NP: drops the old work files and
// loads one module, /A: adds a file to that, and -M: takes the module out again. None of them
// starts the editor.
TEST_F(TarsysE2e, EditorStyleSwitches) {
  Put("MAIN.TPS", kMain);
  Put("NOTES.TXT", kNotes);
  Put("TEMP/OLD.MOD", "old\r\n");
  Put("SUBMAP.DAT", ListFile({"OLD.TPS"}));
  EXPECT_EQ(Run({"/NP:MAIN.TPS"}), 0);
  EXPECT_FALSE(Has("STARTED.LOG"));
  EXPECT_FALSE(Has("TEMP/OLD.MOD"));
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "MAIN.TPS"}));

  EXPECT_EQ(Run({"/A:NOTES.TXT"}), 0);
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "NOTES.TXT"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "MAIN.TPS", dos_prog + "NOTES.TXT"}));
  EXPECT_EQ(Get("TARNIVO.DAT"), State("NONE", "MAIN.TPS", 4, kMainPieces + kNotes.size()));

  EXPECT_EQ(Run({"-M:MAIN.TPS"}), 0);
  // Taking out MAIN.TPS takes its subroutines along, so the count falls from 4 to 1 and NOTES.TXT
  // becomes the starting file.
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"NOTES.TXT"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({"NOTES.TXT"}));
  EXPECT_FALSE(Has("TEMP/MAIN.MOD"));
  EXPECT_FALSE(Has("TEMP/A.SUB"));
  EXPECT_EQ(Get("TARNIVO.DAT"), State("NONE", "NOTES.TXT", 1, kNotes.size()));
  EXPECT_FALSE(Has("STARTED.LOG"));
}

TEST_F(TarsysE2e, EmptyCommandLineStartsTheEditorOnTheDefaultState) {
  EXPECT_EQ(Run({}), 0);
  ExpectEditorStartedEmpty();
  // The last six lines hold one space each; they are not empty.
  EXPECT_EQ(Get("TARNIVO.DAT"), ListFile({dos_prog, "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "}));
}

TEST_F(TarsysE2e, MissingEditorDeletesTheWorkFiles) {
  fs::remove(prog + "/TARNIVO.EXE");
  Put("MAIN.TPS", kMain);
  EXPECT_EQ(Run({"MAIN"}), 0);
  ExpectFarewellScreen();
}

// Yes copies the file to a .TPS module and loads it, No ends the program, and Esc starts the
// editor on the default state.
TEST_F(TarsysE2e, OtherKindAnsweredYesNoAndEsc) {
  Put("NOTES.DOC", "line\r\n");
  EXPECT_EQ(Run({"NOTES.DOC"}, {{"does not recognize", "y"}}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("NOTES.TPS"), "line\r\n");
  EXPECT_EQ(Get("TEMP/NOTES.MOD"), "line\r\n");
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"NOTES.TPS"}));

  fs::remove(prog + "/NOTES.TPS");
  fs::remove(prog + "/STARTED.LOG");
  EXPECT_EQ(Run({"NOTES.DOC"}, {{"does not recognize", "n"}}), 0);
  ExpectFarewellScreen();
  EXPECT_FALSE(Has("NOTES.TPS"));

  EXPECT_EQ(Run({"NOTES.DOC"}, {{"does not recognize", "\x1b"}}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_FALSE(Has("NOTES.TPS"));
  EXPECT_EQ(Get("TARNIVO.DAT"), ListFile({dos_prog, "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "}));
}

TEST_F(TarsysE2e, NewModuleAnsweredYesNoAndEsc) {
  EXPECT_EQ(Run({"FRESH"}, {{"does not exist", "y"}}), 0);
  ExpectEditorStartedEmpty();
  // The 13 characters are "; ", the 9 of FRESH.TPS and the line end.
  EXPECT_EQ(Get("FRESH.TPS").substr(0, 13), "; FRESH.TPS\r\n");
  EXPECT_EQ(Get("TEMP/FRESH.MOD"), Get("FRESH.TPS"));
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"FRESH.TPS"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({dos_prog + "FRESH.TPS"}));
  fs::remove(prog + "/STARTED.LOG");
  // Enter counts as No here, and Esc also ends the program, unlike in the box for other kinds of
  // file.
  for (const char* keys : {"n", "\r", "\x1b"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(Run({"OTHER"}, {{"does not exist", keys}}), 0);
    ExpectFarewellScreen();
    EXPECT_FALSE(Has("OTHER.TPS"));
  }
}

// A host path of a file that does not exist yet is a DOS path too: the module is offered and
// made where the path says, and a missing project is reported, not taken for a new module.
TEST_F(TarsysE2e, HostPathsOfFilesThatDoNotExistYet) {
  fs::create_directories(dir.path() + "/ELSEWHERE");
  EXPECT_EQ(Run({dir.path() + "/ELSEWHERE/new.tps"}, {{"does not exist", "y"}}), 0);
  ExpectEditorStartedEmpty();
  // The name was given as new.tps, but the file is made in capitals.
  EXPECT_EQ(Get("../ELSEWHERE/NEW.TPS").substr(0, 11), "; NEW.TPS\r\n");
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"NEW.TPS"}));
  fs::remove(prog + "/STARTED.LOG");

  EXPECT_EQ(Run({prog + "/GONE.PRJ"}, {{"is an invalid format", "\r"}}), 0);
  ExpectFarewellScreen();
  EXPECT_FALSE(Has("GONE.TPS"));
}

TEST_F(TarsysE2e, HelpFilePrefixIsRefused) {
  // The prefix is passed as raw DOS bytes. The second hex escape ends at H, which is no hex digit;
  // a name starting with A to F would be read into it.
  EXPECT_EQ(Run({dos_prog + "\xFF \xFFHELP.HLP"}, {{"You may not open the THELP HELP Files!", "\r"}}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("TARNIVO.DAT"), ListFile({dos_prog, "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "}));
}

TEST_F(TarsysE2e, DuplicateModulesAndSubroutines) {
  Put("P.PRJ", "MAIN.TPS\r\nMAIN.TPS\r\nTWO.TPS\r\n");
  Put("MAIN.TPS", kMain);
  Put("TWO.TPS", "T\r\n\r\nSUB A\r\nEND SUB\r\n");
  EXPECT_EQ(Run({"P"}, {{"duplicate Module name", "\r"}, {"duplicate Subroutine name", "y"}}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B", "TWO.TPS", "~_"}));
  EXPECT_EQ(Get("MODLIST.DAT"), ListFile({"MAIN.TPS", "TWO.TPS"}));
  // Only the piece gets the new name _; its text still says SUB A.
  EXPECT_EQ(Get("TEMP/_.SUB"), "SUB A\r\nEND SUB\r\n");
  EXPECT_EQ(Get("TEMP/A.SUB"), kASub);

  for (const char* name : {"STARTED.LOG", "TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP"}) {
    fs::remove_all(prog + "/" + name);
  }
  EXPECT_EQ(Run({"P"}, {{"duplicate Module name", "\r"}, {"duplicate Subroutine name", "n"}}), 0);
  ExpectFarewellScreen();
}

TEST_F(TarsysE2e, ProjectLineLimit) {
  std::string project = "MAIN.TPS\r\n";
  for (int i = 2; i <= 32500; ++i) project += "MISSING.TXT\r\n";
  project += "NOTES.TXT\r\n";
  Put("BIG.PRJ", project);
  Put("MAIN.TPS", kMain);
  Put("NOTES.TXT", kNotes);
  EXPECT_EQ(Run({"BIG"}, {{"can not load more than 32500 modules.", "\r"}}), 0);
  ExpectEditorStartedEmpty();
  EXPECT_EQ(Get("SUBMAP.DAT"), ListFile({"MAIN.TPS", "~A", "~B"}));
  EXPECT_EQ(Get("TARNIVO.DAT"), State(dos_prog + "BIG.PRJ", "MAIN.TPS", 3, kMainPieces));
}

}  // namespace
