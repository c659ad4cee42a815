// The outside programs of the real editor on a pty, and the stand-in compiler that they compile
// with: it writes NAME.PPE beside NAME.PPS and prints one line. A fresh program directory holds
// TARSYS.EXE, TARNIVO.EXE, COMMAND.COM, the stand-in as PPLC.EXE (set in TARNIVO.CFG) and a
// TARNRUN.BAT that records its arguments; the user works in a source directory of their own,
// with the program directory on PATH. Compile shows the pause shell under the compiler's
// output, EXIT (or the idle time-out on a stepped clock) returns to the editor as it was, Run
// PPE runs TARNRUN.BAT, the DOS shell comes back on EXIT, and Display Colors 3 outlives a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/e2e_steps.h"
#include "tests/support/host_files.h"
#include "tests/support/host_process.h"
#include "tests/support/pty_session.h"
#include "tests/support/stand_in_compiler.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;
using std::chrono::seconds;

constexpr const char* kPauseBanner = "Type EXIT and press Enter to return, or wait 90 seconds.";
constexpr const char* kShellBanner = "Shell is active!  Type EXIT and press Enter to return to TARNIVO.";
// The terminal's palette numbers of the DOS colours that the checks look for.
constexpr int kTerminalBlack = 0, kTerminalBlue = 4, kTerminalCyan = 6, kTerminalGrey = 7;
constexpr const char* kPrompt = "PAUSE>";  // the shell's PS1 is this and a blank

class ExternalProgramsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = fs::canonical(dir.path()).string();
    prog = root + "/PROG";
    src = root + "/SRC";
    fs::create_directories(src);
    testing_support::CopyEditorPrograms(TARN_PROGRAM_DIR, prog);
    testing_support::CopyStandInCompiler(prog);
    settings = "1\r\n" + testing_support::HostToDosPath(prog) + "\\PPLC.EXE\r\n\r\n\x1a";
    WriteHostFile(prog + "/TARNIVO.CFG", settings);
    WriteHostFile(prog + "/TARNRUN.BAT", "printf '%s\\n' \"$@\" > " + src + "/ARGS.TXT\r\n");
    WriteHostFile(src + "/MAIN.TPS", "PRINTLN \"MAIN\"\r\n");
    WriteHostFile(src + "/HELLO.PPS", "PRINTLN \"HELLO\"\r\n");
  }

  void StartEditor() {
    const char* path = std::getenv("PATH");
    session = std::make_unique<testing_support::PtySession>(
        std::vector<std::string>{prog + "/TARSYS.EXE", src + "/MAIN.TPS"},
        std::vector<std::string>{"SHELL=/bin/sh", std::string("PS1=") + kPrompt + " ", "PATH=" + prog + ":" + (path ? path : "")},
        src);
    ASSERT_TRUE(session->WaitForText("ROW: 1 COL: 1", seconds(30))) << session->transcript();
    ASSERT_TRUE(session->WaitForText("PRINTLN \"MAIN\""));
  }

  void ExitEditor() {
    session->Send("\x1b" "f");
    ASSERT_TRUE(session->WaitForText("Exit"));
    session->Send("x");
    // Work that a command counted as unsaved is asked about; otherwise the editor just ends.
    if (session->WaitFor([](const auto& screen) { return screen.Contains("Save, before Quitting?"); })) session->Send("n");
    const auto status = session->WaitForExit(seconds(30));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
  }

  // Clicks on the first character of the text, at or right of a column.
  void ClickOn(const std::string& text, int min_col = 0) {
    ASSERT_TRUE(session->WaitForText(text)) << text << "\n" << Screen();
    const auto at = testing_support::WhereOnScreen(session->screen(), text, min_col);
    ASSERT_TRUE(at.has_value()) << text;
    session->Click(at->first, at->second + 1);
  }

  std::string Screen() const { return testing_support::ScreenText(session->screen()); }

  // Compile or Run PPE with No at the save question and the switches typed: the file panel
  // comes up on the source directory, the file is chosen in its list, then its action button.
  // Returns the screen as it stood before the button started the program.
  std::string ChooseInFilePanel(const std::string& key, const std::string& question, const std::string& switches,
                                const std::string& caption, const std::string& file, const std::string& button) {
    session->Send(key);
    EXPECT_TRUE(session->WaitForText(question)) << Screen();
    session->Send("n");
    EXPECT_TRUE(session->WaitForText("Enter any Command Line switches")) << Screen();
    session->Send(switches + "\r");
    EXPECT_TRUE(session->WaitForText(caption)) << Screen();
    ClickOn(file);
    EXPECT_TRUE(session->WaitForText("SRC\\" + file)) << Screen();
    const std::string before = Screen();
    ClickOn(button, 30);
    return before;
  }

  // The shell's prompt with the banner on row 25 from the column given, in cyan. The shell's
  // start-up runs a program of its own, for which the kept lines leave the screen a moment.
  void ExpectShellWithBanner(const std::string& banner, int column) {
    const std::string row = std::string(static_cast<size_t>(column), ' ') + banner;
    ASSERT_TRUE(session->WaitFor([&](const auto& screen) { return screen.Contains(kPrompt) && screen.RowText(24) == row; }))
        << Screen();
    EXPECT_EQ(session->screen().Cell(24, column).fg, kTerminalCyan);
  }
  void ExpectPauseShell() { ExpectShellWithBanner(kPauseBanner, 11); }

  bool ScreenBecomes(const std::string& expected, seconds wait = seconds(10)) {
    return session->WaitFor([&](const auto&) { return Screen() == expected; }, wait);
  }

  testing_support::TempDir dir;
  std::string prog, src, settings;
  std::unique_ptr<testing_support::PtySession> session;
};

TEST_F(ExternalProgramsE2e, CompileThenThePauseShellThenExitBackToTheEditor) {
  StartEditor();
  const std::string before = ChooseInFilePanel("\x1b[23~", "Save, before Shelling to Compiler?", "/X",
                                               "Compile a PPS file...", "HELLO.PPS", "Compile");
  ASSERT_TRUE(session->WaitForText(kPauseBanner)) << Screen();
  ExpectPauseShell();
  // The compiler's line stays above the pause shell.
  EXPECT_EQ(session->screen().RowText(0), "Compiled HELLO.PPS to HELLO.PPE with /X");
  EXPECT_EQ(ReadHostFile(src + "/HELLO.PPE"), "PPE compiled from HELLO.PPS\r\nPRINTLN \"HELLO\"\r\n");
  session->Send("EXIT\r");
  EXPECT_TRUE(ScreenBecomes(before)) << Screen() << "\nexpected:\n" << before;
  ExitEditor();
}

TEST_F(ExternalProgramsE2e, ThePauseShellEndsByItselfAfterItsIdleTimeOnASteppedClock) {
  WriteHostFile(prog + "/MACHINE.INI", "clock = stepped\n");
  StartEditor();
  const std::string before = ChooseInFilePanel("\x1b[23~", "Save, before Shelling to Compiler?", "",
                                               "Compile a PPS file...", "HELLO.PPS", "Compile");
  ASSERT_TRUE(session->WaitForText(kPauseBanner)) << Screen();
  ExpectPauseShell();
  EXPECT_EQ(session->screen().RowText(0), "Compiled HELLO.PPS to HELLO.PPE");
  // No key: 1620 ticks of the stepped clock pass and the shell is told to exit.
  EXPECT_TRUE(ScreenBecomes(before, seconds(120))) << Screen() << "\nexpected:\n" << before;
  EXPECT_TRUE(fs::exists(src + "/HELLO.PPE"));
  ExitEditor();
}

TEST_F(ExternalProgramsE2e, RunPpeRunsTarnrunBatWithThePpeAndTheSwitches) {
  WriteHostFile(src + "/HELLO.PPE", "PPE compiled from HELLO.PPS\r\n");
  StartEditor();
  const std::string before = ChooseInFilePanel("\x1b[24~", "Save, before Shelling to PC Board?", " /Y ",
                                               "Run a PPE in PC Board...", "HELLO.PPE", "Run PPE");
  ASSERT_TRUE(session->WaitForText(kPauseBanner)) << Screen();
  ExpectPauseShell();
  // TARNRUN.BAT was found along PATH in the program directory and got the PPE's host path and
  // the trimmed switches, each as an argument of its own.
  EXPECT_EQ(ReadHostFile(src + "/ARGS.TXT"), src + "/HELLO.PPE\n/Y\n");
  session->Send("exit\r");
  EXPECT_TRUE(ScreenBecomes(before)) << Screen() << "\nexpected:\n" << before;
  ExitEditor();
}

TEST_F(ExternalProgramsE2e, TheDosShellReturnsOnExitWithTheScreenRestored) {
  StartEditor();
  const std::string before = Screen();
  session->Send("\x1b" "f");
  ASSERT_TRUE(session->WaitForText("MS-DOS Shell")) << Screen();
  session->Send("h");
  ExpectShellWithBanner(kShellBanner, 8);
  EXPECT_EQ(session->screen().RowText(0), "PAUSE>");  // on a cleared screen
  session->Send("echo typed at the shell\r");
  ASSERT_TRUE(session->WaitFor([](const auto& screen) { return screen.RowText(1) == "typed at the shell"; })) << Screen();
  session->Send("EXIT\r");
  EXPECT_TRUE(ScreenBecomes(before)) << Screen() << "\nexpected:\n" << before;
  ExitEditor();
}

TEST_F(ExternalProgramsE2e, DisplayColorsThreeSurvivesARestart) {
  StartEditor();
  auto colours = [&](std::pair<int, int> at) {
    const testing_support::TerminalCell cell = session->screen().Cell(at.first, at.second);
    return std::make_pair(cell.fg, cell.bg);
  };
  // Blank cells of the edit box and of the module list.
  const std::pair<int, int> edit_box{8, 20}, module_list{7, 60};
  EXPECT_EQ(colours(module_list), std::make_pair(kTerminalBlue, kTerminalGrey));
  EXPECT_EQ(colours(edit_box), std::make_pair(kTerminalBlue, kTerminalGrey));  // scheme 1
  session->Send("\x1b" "k");
  ASSERT_TRUE(session->WaitForText("Display Colors")) << Screen();
  session->Send("d");
  ASSERT_TRUE(session->WaitForText("Choice 3:  Black on Cyan")) << Screen();
  session->Send("\r");
  ASSERT_TRUE(session->WaitForText("Choose: 1, 2, 3, or 4")) << Screen();
  session->Send("\b3\r");
  const std::string stored = "3" + settings.substr(1);
  ASSERT_TRUE(session->WaitFor([&](const auto&) { return ReadHostFile(prog + "/TARNIVO.CFG") == stored; }))
      << ReadHostFile(prog + "/TARNIVO.CFG");
  ASSERT_TRUE(session->WaitFor([&](const auto&) { return colours(edit_box) == std::make_pair(kTerminalBlack, kTerminalCyan); })) << Screen();
  ExitEditor();

  StartEditor();
  EXPECT_EQ(colours(edit_box), std::make_pair(kTerminalBlack, kTerminalCyan));  // scheme 3 again
  EXPECT_EQ(colours(module_list), std::make_pair(kTerminalBlack, kTerminalCyan));
  EXPECT_EQ(ReadHostFile(prog + "/TARNIVO.CFG"), stored);
  ExitEditor();
}

TEST(StandInCompiler, WritesPpeBesideSourceAndPrintsOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    const char* ppe;
    const char* line;
  };
  const Case cases[] = {
      {"HELLO.PPS", {}, "HELLO.PPE", "Compiled HELLO.PPS to HELLO.PPE\n"},
      {"hello.pps", {"/X", "/Y"}, "hello.PPE", "Compiled hello.pps to hello.PPE with /X /Y\n"},
      {"NOEXT", {}, "NOEXT.PPE", "Compiled NOEXT to NOEXT.PPE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string compiler = testing_support::CopyStandInCompiler(dir.path());
    WriteHostFile(dir.path() + "/" + c.name, "PRINTLN \"HI\"\r\n");
    std::vector<std::string> argv{compiler, dir.path() + "/" + c.name};
    argv.insert(argv.end(), c.switches.begin(), c.switches.end());
    const testing_support::ProcessRun run = testing_support::RunProcess(argv);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, c.line);
    EXPECT_EQ(ReadHostFile(dir.path() + "/" + c.ppe), "PPE compiled from " + std::string(c.name) + "\r\nPRINTLN \"HI\"\r\n");
  }
}

TEST(StandInCompiler, MissingSourceFailsWithItsLine) {
  testing_support::TempDir dir;
  const testing_support::ProcessRun run =
      testing_support::RunProcess({testing_support::StandInCompilerPath(), dir.path() + "/GONE.PPS"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, "Stand-in compiler: cannot read " + dir.path() + "/GONE.PPS\n");
  EXPECT_FALSE(fs::exists(dir.path() + "/GONE.PPE"));
}

}  // namespace
