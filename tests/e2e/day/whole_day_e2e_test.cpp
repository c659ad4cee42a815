// A user's whole day on the real TARSYS.EXE, TARNIVO.EXE, THELP.EXE and COMMAND.COM in a fresh
// program directory on a pty: a project of three modules opened from the file panel, edited,
// paged, its subroutines made, moved and copied, changed across all modules, checked,
// translated, compiled and run, a DOS shell, a print to a file, a line of help selected,
// copied and pasted back, a colour scheme, Save Project and Exit. Each step checks the screen
// and the files; at the end the modules and the project hold the bytes of the fixture files
// written for this day, no work file is left and the terminal is as it was.
#include <gtest/gtest.h>

#include <termios.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/sample_project.h"
#include "tests/support/stand_in_compiler.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace keys = testing_support::term_keys;
using testing_support::ReadHostFile;

// Column from which the side panel's lists stand on the screen.
constexpr int kLists = 54;
const std::string kFixtures = TARN_DAY_FIXTURES;
// The line of the help page on PRINT and PRINTLN that the day copies and pastes back.
constexpr char kHelpLine[] = "Show text and values to the caller; PRINTLN ends the line. @-codes in the";

std::string Fixture(const std::string& name) { return ReadHostFile(kFixtures + "/" + name); }

class WholeDayE2e : public ::testing::Test {
 public:
  void SetUp() override {
    prog = dir.path() + "/PROG";
    testing_support::CopyProgramDirectory(TARN_PROGRAM_DIR, prog);
    fs::copy_file(kFixtures + "/start/TARNRUN.BAT", prog + "/TARNRUN.BAT");
    // The compiler that Desktop, Environment would have set: the test suite's stand-in.
    testing_support::CopyStandInCompiler(prog);
    compiler_line = testing_support::HostToDosPath(fs::canonical(prog).string()) + "\\PPLC.EXE";
    testing_support::WriteHostFile(prog + "/TARNIVO.CFG", "1\r\n" + compiler_line + "\r\n\r\n\x1A");
    day = prog + "/DAY";
    fs::create_directories(day);
    for (const char* name : {"DAY.PRJ", "MAIN.TPS", "BIG.TPS", "THIRD.TPS"})
      fs::copy_file(kFixtures + "/start/" + name, day + "/" + name);
  }

  std::string Screen() const { return testing_support::ScreenText(session->screen()); }

  // A helper that fails records why and ends the step (and so the day) by this exception.
  struct StepFailed {};
  void Check(bool holds, const std::string& what) {
    if (holds) return;
    ADD_FAILURE() << what << "\n" << Screen();
    throw StepFailed{};
  }
  void WaitText(const std::string& text) { Check(session->WaitForText(text), "no " + text); }
  void ClickOn(const std::string& text, int min_col = 0) {
    Check(testing_support::ClickOnText(*session, text, min_col), "nothing to click: " + text);
  }
  void WaitGone(const std::string& text) {
    Check(session->WaitFor([&](const auto& s) { return !s.Contains(text); }), "still there: " + text);
  }
  void ExpectFile(const std::string& path, const std::string& bytes) {
    Check(testing_support::WaitForFile(*session, path, bytes), path + " holds:\n" + ReadHostFile(path));
  }
  void Menu(char title, char item, const std::string& shows) {
    session->Send(keys::Alt(title));
    session->Send(std::string(1, item));
    WaitText(shows);
  }

  void StartWithNothingLoaded() {
    session = std::make_unique<testing_support::PtySession>(std::vector<std::string>{prog + "/TARSYS.EXE"},
                                                            std::vector<std::string>{"SHELL=/bin/sh"}, prog);
    Check(session->WaitForText("No Modules Loaded", std::chrono::seconds(30)), "no start: " + session->transcript());
  }

  void OpenTheProjectFromTheFilePanel() {
    Menu('f', 'o', "Open a new project...");
    // The panel shows the program directory; the project is in its directory DAY, below BLOCKS.
    ClickOn("BLOCKS", 26);
    WaitText("\\PROG\\BLOCKS");
    session->Send("\x1b[B");
    ClickOn("DAY.PRJ");
    WaitText("\\DAY\\DAY.PRJ");
    session->Send(keys::Alt('o'));
    WaitText("THIRD.TPS");
    WaitText("Active Modules");
    session->Send(keys::Alt('d'));
    WaitText("; MAIN: the start module of the day");
    EXPECT_EQ(ReadHostFile(prog + "/MODLIST.DAT"),
              testing_support::ListFile({"DAY\\MAIN.TPS", "DAY\\BIG.TPS", "DAY\\THIRD.TPS"}));
  }

  void ChooseASubroutineAndEditIt() {
    ClickOn("Greet", kLists);
    WaitText("PRINTLN \"HELLO, CALLER\"");
    ClickOn("CALLER");
    WaitText("ROW: 2 COL: 19");
    session->Send("DEAR ");
    WaitText("PRINTLN \"HELLO, DEAR CALLER\"");
  }

  void PageThroughAnItemOfSeveralBlocks() {
    ClickOn("BIG.TPS", kLists);
    WaitText("; BIG: notes that page in blocks");
    ClickOn("; BIG: notes");
    WaitText("ROW: 1 COL: 1");
    // The module text of about 15 KB is divided into four blocks, shown three at a time.
    Check(session->WaitFor([&](const auto&) { return fs::exists(prog + "/BLOCKS/BLOCK.3"); }), "no fourth block");
    Check(testing_support::PageUntil(*session, keys::kPgDn, "; BIG: the last note"), "PgDn stopped");
    WaitText("ROW: 282 ");
    Check(testing_support::PageUntil(*session, keys::kPgUp, "; BIG: notes that page in blocks"), "PgUp stopped");
    WaitText("ROW: 1 ");
  }

  void NewSub() {
    session->Send(keys::Ctrl('s'));
    WaitText("Enter the name of the New Subroutine.");
    session->Send("Notes\r");
    ExpectFile(prog + "/TEMP/NOTES.SUB", "SUB NOTES\r\n\r\nEND SUB\r\n\x1A");
    // The lists are filled again, from the first module.
    WaitText("; MAIN: the start module of the day");
  }

  void MoveSub() {
    ClickOn("Spare", kLists);
    WaitText("PRINTLN \"SPARE\"");
    Menu('e', 'm', "Moving Spare to what Module?");
    session->Send("third.tps\r");
    WaitText("Moving Spare To THIRD.TPS?");
    session->Send("y");
    WaitGone("Moving Spare");
    ClickOn("THIRD.TPS", kLists);
    WaitText("   Spare");
  }

  void CopySubAs() {
    ClickOn("MAIN.TPS", kLists);
    ClickOn("Greet", kLists);
    WaitText("PRINTLN \"HELLO, DEAR CALLER\"");
    Menu('e', 's', "Copy Greet to what Module?");
    session->Send("big.tps\r");
    WaitText("Copy Greet To BIG.TPS?");
    session->Send("y");
    // The project is saved and loaded again: the copy is a duplicate there, renamed.
    WaitText("The Subroutine Greet will be renamed");
    WaitText("as Gree_.");
    session->Send("y");
    WaitText("Active Modules");
    ExpectFile(prog + "/SUBMAP.DAT", Fixture("expected/SUBMAP.DAT"));
    EXPECT_EQ(ReadHostFile(day + "/DAY.PRJ"), Fixture("expected/DAY.PRJ"));
  }

  void FindAndChangeAcrossAllModules() {
    Menu('s', 'c', "Change Text Function");
    session->Send("HELLO\r");
    session->Send("GOODBYE");
    WaitText("GOODBYE");
    session->Send(keys::Alt('g'));
    WaitText("(\xE2\x80\xA2) Global");
    ClickOn("Change", 8 + 46);  // the action button, right of the scope groups
    WaitGone("Change Text Function");
    Check(session->WaitFor([&](const auto&) {
      for (const char* piece : {"Greet.SUB", "Gree_.SUB", "Tally.SUB"})
        if (ReadHostFile(prog + "/TEMP/" + piece).find("GOODBYE") == std::string::npos) return false;
      return true;
    }), "a HELLO left in Greet, Gree_ or Tally");
  }

  void SyntaxCheckAndTheReportInTheClipboardViewer() {
    ClickOn("THIRD.TPS", kLists);
    ClickOn("Check", kLists);
    WaitText("PRINTLN (\"FAULT\"");
    session->Send(keys::kF9);
    WaitText("has found and documented 1 Error");
    session->Send("\r");
    session->Send(keys::kF7);
    WaitText("Clipboard Contents");
    // The piece of 40 bytes, its second line of 18 characters with an open bracket.
    WaitText("Check  File Size: 40");
    WaitText("Row: 2  Approx. Col: 18 [ []{}() Count Mismatch. 1 ]");
    session->Send(keys::Alt('w'));
    WaitGone("Clipboard Contents");
  }

  void TranslateTheProject() {
    session->Send(keys::kF10);
    WaitText("Save, before Translating?");
    session->Send("n");
    WaitText("automatic Translation?");
    session->Send("y");
    ExpectFile(day + "/DAY/MAIN.PPS", Fixture("expected/MAIN.PPS"));
    // The other modules are written after the first, as include files.
    Check(session->WaitFor([&](const auto&) { return fs::exists(day + "/DAY/BIG.INC") && fs::exists(day + "/DAY/THIRD.INC"); }),
          "no BIG.INC and THIRD.INC");
  }

  // The file panel of Compile and Run PPE opens on the current directory, the program
  // directory; the name box takes the rest of the path.
  void NameInTheFilePanel(const std::string& rest) {
    // The command leaves the caret in the Specify box; the click on the name box comes after.
    Check(testing_support::WaitForCaretOnRowOf(*session, "4 Specify").has_value(), "the caret is not in the Specify box");
    const auto name_box = testing_support::WhereOnScreen(session->screen(), "\\PROG\\");
    Check(name_box.has_value(), "no name box");
    ClickOn("\\PROG\\");
    const int end_column = name_box->second + 6;
    Check(session->WaitFor([&](const auto& t) { return t.cursor_row() == name_box->first; }), "the caret is not in the name box");
    session->Send("\x1b[F");
    Check(session->WaitFor([&](const auto& t) { return t.cursor_column() == end_column; }), "End does not end the name");
    session->Send(rest);
    WaitText("\\PROG\\" + rest);
  }

  void CompileAndReturnFromThePauseShell() {
    session->Send(keys::kF11);
    WaitText("Save, before Shelling to Compiler?");
    session->Send("n");
    WaitText("Enter any Command Line switches, or parameters...");
    session->Send("\r");
    WaitText("Compile a PPS file...");
    NameInTheFilePanel("DAY\\DAY\\MAIN.PPS");
    session->Send(keys::Alt('c'));
    // The compiler's line stays above the pause shell's banner.
    WaitText("Type EXIT and press Enter to return, or wait 90 seconds.");
    WaitText("Compiled MAIN.PPS to MAIN.PPE");
    ExpectFile(day + "/DAY/MAIN.PPE", "PPE compiled from MAIN.PPS\r\n" + Fixture("expected/MAIN.PPS"));
    session->Send("EXIT\r");
    WaitText("Compile a PPS file...");
    session->Send(keys::Alt('d'));
    WaitGone("Compile a PPS file...");
  }

  void RunPpeThroughTarnrunBat() {
    session->Send(keys::kF12);
    WaitText("Save, before Shelling to PC Board?");
    session->Send("n");
    WaitText("Enter any Command Line switches, for your PPE Program...");
    session->Send("/X\r");
    WaitText("Run a PPE in PC Board...");
    NameInTheFilePanel("DAY\\DAY\\MAIN.PPE");
    session->Send(keys::Alt('u'));
    // TARNRUN.BAT gets the PPE's host path and the switches.
    WaitText("Type EXIT and press Enter to return, or wait 90 seconds.");
    WaitText("Running PPE " + fs::canonical(day).string() + "/DAY/MAIN.PPE with /X");
    session->Send("EXIT\r");
    WaitText("Run a PPE in PC Board...");
    session->Send(keys::Alt('d'));
    WaitGone("Run a PPE in PC Board...");
  }

  void DosShellAndExit() {
    Menu('f', 'h', "Shell is active!  Type EXIT and press Enter to return to TARNIVO.");
    session->Send("echo from the shell > SHELL.TXT\r");
    ExpectFile(prog + "/SHELL.TXT", "from the shell\n");
    session->Send("EXIT\r");
    WaitText("Free: ");
  }

  void PrintTheModuleToAFile() {
    ClickOn("MAIN.TPS", kLists);
    WaitText("; MAIN: the start module of the day");
    Menu('f', 'p', "Printer Function");
    session->Send(keys::Alt('o'));  // the Module source
    session->Send(keys::Alt('l'));  // the File target, whose name box holds the program directory
    WaitText("Overwrite existing");
    session->Send(testing_support::HostToDosPath(fs::canonical(day).string()) + "\\MAIN.PRN");
    WaitText("\\MAIN.PRN");
    session->Send(keys::Alt('p'));
    ExpectFile(day + "/MAIN.PRN", Fixture("expected/MAIN.PRN"));
    session->Send(keys::Alt('d'));
    WaitGone("Printer Function");
  }

  void HelpOnAWordCopiedAndPastedBack() {
    ClickOn("Greet", kLists);
    WaitText("PRINTLN \"GOODBYE, DEAR CALLER\"");
    ClickOn("PRINTLN");
    WaitText("ROW: 2 COL: 3");
    // Right after a list was used, F1 shows that list's help; the next F1 asks for the word.
    const auto loop_waits = [](const testing_support::VirtualTerminal& t) { return t.Cell(0, 0).bg == 7; };
    session->Send(keys::kF1);
    WaitText("The subroutine list");
    // The viewer's key loop takes keys once the pointer stands on the top-left cell.
    Check(session->WaitFor(loop_waits), "the viewer's key loop does not wait");
    session->Send("\x1b");
    WaitText("Free: ");
    session->Send(keys::kF1);
    WaitText("PRINTLN  statement, since PPL 1.00");
    WaitText("\xE2\x97\x84PRINT\xE2\x96\xBA");  // the link marks as the viewer shows them
    Check(session->WaitFor(loop_waits), "the viewer's key loop does not wait");
    session->Send(keys::kF2);
    WaitText("Copy Active Text");
    WaitText("Use the Shift Key plus the Arrow Keys to Select Text.");
    // The form is drawn when the caret stands in the text box, on the page's title line.
    Check(testing_support::WaitForCaretOnRowOf(*session, "\xE2\x97\x84PRINTLN\xE2\x96\xBA").has_value(),
          "the caret is not in the text box");
    // Down to the page's line of PRINT and PRINTLN, and Shift+Down selects it: it alone shows in
    // the selection's colours (blue on light cyan: 4 and 14 in the terminal's palette).
    const auto line = testing_support::WhereOnScreen(session->screen(), kHelpLine);
    Check(line.has_value(), "no line of PRINTLN in the utility form");
    while (session->screen().cursor_row() < line->first) {
      const int before = session->screen().cursor_row();
      session->Send("\x1b[B");
      Check(session->WaitFor([&](const auto& t) { return t.cursor_row() != before; }), "Down does not move the caret");
    }
    const auto selected = [&](const testing_support::VirtualTerminal& t, int row) {
      return t.Cell(row, line->second).fg == 4 && t.Cell(row, line->second).bg == 14;
    };
    session->Send("\x1b[1;2B");
    Check(session->WaitFor([&](const auto& t) { return selected(t, line->first); }), "the line does not show selected");
    Check(!selected(session->screen(), line->first - 1) && !selected(session->screen(), line->first + 1),
          "more than the line is selected");
    // Copy Active Text takes the selection (and clears it); Close hands it over. Each button
    // shows its hint when it has the focus.
    session->Send("\t");
    WaitText("Appends Selected Text, if selected, or Text Box Contents, to Clipboard.");
    session->Send("\r");
    Check(session->WaitFor([&](const auto& t) { return !selected(t, line->first); }), "the selection stays");
    for (int i = 0; i < 4; ++i) session->Send("\t");
    WaitText("Exits Utility, Returns to Hyper Text Help");
    session->Send("\r");
    WaitGone("Copy Active Text");
    Check(session->WaitFor(loop_waits), "the viewer's key loop does not wait");
    session->Send("\x1b");
    WaitText("Free: ");
    // The paste file holds the selection, its line end included, as one item and the end mark.
    ExpectFile(prog + "/THELP/HPASTE.DAT", std::string(kHelpLine) + "\r\n\r\n\x1A");
    // The line goes into the new subroutine, and Undo takes it out again.
    ClickOn("BIG.TPS", kLists);
    ClickOn("NOTES", kLists);
    WaitText("SUB NOTES");
    const auto sub_line = testing_support::WhereOnScreen(session->screen(), "SUB NOTES");
    Check(sub_line.has_value(), "no SUB NOTES");
    session->Click(sub_line->first + 1, sub_line->second);
    WaitText("ROW: 2 COL: 1");
    // The narrow edit box shows the line's first 50 characters; the item's own line end and the
    // paste file's leave a blank line before the row where the caret stood.
    const std::string shown = std::string(kHelpLine).substr(0, 50);
    session->Send(keys::Ctrl('p'));
    Check(session->WaitFor([&](const auto& t) { return t.RowText(sub_line->first + 1).find(shown) != std::string::npos; }),
          "the line is not pasted");
    WaitText("ROW: 4 COL: 1");
    Check(!session->screen().Contains("All words:"), "more than the line is pasted");
    Menu('e', 'u', "");
    WaitGone(shown);
    WaitText("SUB NOTES");
    WaitText("END SUB");
  }

  void SwitchTheColourScheme() {
    const auto edit_box = [this] { return session->screen().Cell(4, 3); };
    EXPECT_EQ(edit_box().bg, 7);  // scheme 1: blue on grey
    Menu('k', 'd', "Choice 2:  Grey on Blue, Light Cyan and Blue on Black");
    session->Send("\r");
    WaitText("Choose: 1, 2, 3, or 4");
    session->Send("2\r");
    Check(session->WaitFor([&](const auto&) { return edit_box().fg == 7 && edit_box().bg == 4; }), "no grey on blue");
    ExpectFile(prog + "/TARNIVO.CFG", "2\r\n" + compiler_line + "\r\n\r\n\x1A");
  }

  void SaveProject() {
    session->Send(keys::kF2);
    for (const char* name : {"MAIN.TPS", "BIG.TPS", "THIRD.TPS", "DAY.PRJ"})
      ExpectFile(day + "/" + name, Fixture(std::string("expected/") + name));
  }

  void Exit() {
    Menu('f', 'x', "");
    const std::optional<int> status = session->WaitForExit(std::chrono::seconds(30));
    Check(status.has_value(), "no exit");
    EXPECT_EQ(*status, 0);
  }

  testing_support::TempDir dir;
  std::string prog, day, compiler_line;
  std::unique_ptr<testing_support::PtySession> session;
};

struct Step {
  const char* name;
  void (WholeDayE2e::*run)();
};

TEST_F(WholeDayE2e, FromOpeningTheProjectToExit) {
  const Step steps[] = {
      {"start with nothing loaded", &WholeDayE2e::StartWithNothingLoaded},
      {"open the project of three modules from the file panel", &WholeDayE2e::OpenTheProjectFromTheFilePanel},
      {"choose a subroutine and edit it", &WholeDayE2e::ChooseASubroutineAndEditIt},
      {"page through an item of several blocks", &WholeDayE2e::PageThroughAnItemOfSeveralBlocks},
      {"New Sub", &WholeDayE2e::NewSub},
      {"Move Sub", &WholeDayE2e::MoveSub},
      {"Copy Sub As", &WholeDayE2e::CopySubAs},
      {"Find and Change across all modules", &WholeDayE2e::FindAndChangeAcrossAllModules},
      {"Syntax Check and its report in the clipboard viewer", &WholeDayE2e::SyntaxCheckAndTheReportInTheClipboardViewer},
      {"Translate the project", &WholeDayE2e::TranslateTheProject},
      {"Compile and return from the pause shell", &WholeDayE2e::CompileAndReturnFromThePauseShell},
      {"Run PPE through TARNRUN.BAT", &WholeDayE2e::RunPpeThroughTarnrunBat},
      {"the DOS shell and EXIT", &WholeDayE2e::DosShellAndExit},
      {"print the module to a file", &WholeDayE2e::PrintTheModuleToAFile},
      {"F1 on a PPL word, copy a line from the help page, paste it back", &WholeDayE2e::HelpOnAWordCopiedAndPastedBack},
      {"switch the colour scheme", &WholeDayE2e::SwitchTheColourScheme},
      {"Save Project", &WholeDayE2e::SaveProject},
      {"Exit", &WholeDayE2e::Exit},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    try {
      (this->*step.run)();
    } catch (const StepFailed&) {
      FAIL() << "the day broke at: " << step.name;
    }
  }

  // What the day leaves: the files of the fixtures, no work file, a sane terminal.
  for (const char* name : {"MAIN.TPS", "BIG.TPS", "THIRD.TPS", "DAY.PRJ"})
    EXPECT_EQ(ReadHostFile(day + "/" + name), Fixture(std::string("expected/") + name)) << name;
  for (const char* gone : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP", "TMP.PRN", "SSHELL.TMP", "TRANS.TMP"})
    EXPECT_FALSE(fs::exists(prog + "/" + gone)) << gone;
  EXPECT_TRUE(fs::is_empty(prog + "/BLOCKS"));
  const termios modes = session->Modes();
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ISIG);
  EXPECT_TRUE(session->screen().cursor_visible());
  EXPECT_EQ(session->screen().mouse_mode(), 0);
  EXPECT_TRUE(session->screen().PenIsDefault());
}

}  // namespace
