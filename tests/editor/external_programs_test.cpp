// The outside programs started in-process as scripted children: each child's program path and
// argument string, the save question and switch prompt, and the refusals before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/external_programs.h"
#include "editor/file_panel.h"
#include "platform/clock/system_timer.h"
#include "platform/video/video_bios.h"
#include "swapshell/dos_error_text.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/screen_text.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/screen/text_attr.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

// Checks how the editor starts outside programs, with scripted children that record their program
// path and argument string. Start registers the compiler, the screen editor and COMMAND.COM. A
// test then scripts the boxes, calls a menu handler and, for Compile and Run PPE, presses the file
// panel's action button. Runs are compared in order, so the pause shell after a compile is a
// second entry. Where a launch is cancelled or refused beforehand, the record must stay empty.
struct ChildRun {
  std::string program, tail;
  bool operator==(const ChildRun&) const = default;
};

constexpr const char* kPauseBanner = "Type EXIT and press Enter to return, or wait 90 seconds.";
constexpr const char* kShellBanner = "Shell is active!  Type EXIT and press Enter to return to TARNIVO.";

// The compiler and the screen editor record their runs; so does COMMAND.COM (the DOS shell, the
// PPE run and the pause shell), which then runs `shell` when one is given.
void Start(EditorFixture& ed, std::vector<ChildRun>& runs, platform::ChildScript shell = {}) {
  // This only sets a flag that the fixture's Start reads, so it has to come first.
  ed.UseScriptedChildren();
  ed.Loaded({{"MAIN", "PROC\r\n"}});
  ed.Start();
  ed.driver().Run();
  // Index 1 is the compiler and index 2 the screen editor. They are set after the start-up so that
  // nothing it loads replaces them.
  ed.state().Settings = {"1", "C:\\BIN\\PPLC.EXE", "C:\\BIN\\ED.EXE"};
  for (const char* name : {"PPLC.EXE", "ED.EXE", "COMMAND.COM"}) {
    const bool interpreter = std::string(name) == "COMMAND.COM";
    // The scripts run long after this function returns, so shell is copied. The caller's runs is
    // held by reference and must still exist whenever a child runs.
    ed.children().Add(name, [&runs, interpreter, shell](platform::ScriptedChild& child) -> uint8_t {
      runs.push_back({child.request().program, child.tail()});
      // The run is recorded before the shell script starts, so the record is complete even while
      // that script is working.
      return interpreter && shell ? shell(child) : 0;
    });
  }
}

// Compile or Run PPE through the file panel, No at the save question.
void RunThroughPanel(EditorFixture& ed, void (*command)(editor::EditorState&), const std::string& question,
                     const std::string& prompt, const std::string& switches, const std::string& name) {
  // The boxes are scripted before the command, which leaves the file panel open; the child itself
  // runs only when Command1_Click presses the panel's button.
  ed.driver().ExpectMessage("TARNIVO", question, box::kYesNoCancel, box::kAnswerNo);
  ed.driver().ExpectInput("TARNIVO", prompt, switches);
  command(ed.state());
  ed.Get<forms::TextBox>("Text2").SetText(name);
  editor::Command1_Click(ed.state());
}

const char* const kCompileQuestion = " Save, before Shelling to Compiler?\r      Cancel Quits Function.";
const char* const kCompilePrompt = "Enter any Command Line switches, or parameters...";
const char* const kRunPpeQuestion = " Save, before Shelling to PC Board?\r       Cancel Quits Function.";
const char* const kRunPpePrompt = "Enter any Command Line switches, for your PPE Program...";

TEST(ExternalPrograms, EachChildGetsItsPathAndArgumentString) {
  struct Case {
    const char* what;
    void (*command)(editor::EditorState&);
    const char* question;  // none for the DOS shell
    const char* prompt;
    const char* switches;  // typed at the switch prompt
    const char* panel_mode;  // the file panel's action button starts it; empty: the command itself
    const char* caption;
    const char* name;  // typed into the panel's name box
    std::vector<ChildRun> expected;
  };
  // Compile and Run PPE are followed by this second run, an interpreter without arguments that
  // keeps the output on the screen. The screen editor and the DOS shell have no such follow-up.
  const ChildRun pause{"C:\\ED\\COMMAND.COM", ""};
  // The panel commands build the argument string from the trimmed name, one blank and the trimmed
  // switches: "  C:\W\A.PPS  " with "  /X  " gives "C:\W\A.PPS /X", and with no switches the blank
  // stays at the end. Run PPE puts "/c TARNRUN.BAT " in front and starts the interpreter instead.
  // The screen editor gets the typed switches untouched, outer blanks included.
  const Case cases[] = {
      {"compile, empty switches leave the blank", editor::zrcCompile_Click, kCompileQuestion, kCompilePrompt, "",
       "Compile", "&Compile", "  C:\\W\\A.PPS  ", {{"C:\\BIN\\PPLC.EXE", "C:\\W\\A.PPS "}, pause}},
      {"compile, switches trimmed", editor::zrcCompile_Click, kCompileQuestion, kCompilePrompt, "  /X  ", "Compile",
       "&Compile", "  C:\\W\\A.PPS  ", {{"C:\\BIN\\PPLC.EXE", "C:\\W\\A.PPS /X"}, pause}},
      {"run PPE, through COMSPEC", editor::zrcRunPPE_Click, kRunPpeQuestion, kRunPpePrompt, " /X ", "Run PPE",
       "R&un PPE", "C:\\PCB\\MYPROG.PPE", {{"C:\\ED\\COMMAND.COM", "/c TARNRUN.BAT C:\\PCB\\MYPROG.PPE /X"}, pause}},
      {"run PPE, empty switches leave the blank", editor::zrcRunPPE_Click, kRunPpeQuestion, kRunPpePrompt, "",
       "Run PPE", "R&un PPE", "C:\\PCB\\MYPROG.PPE", {{"C:\\ED\\COMMAND.COM", "/c TARNRUN.BAT C:\\PCB\\MYPROG.PPE "}, pause}},
      {"screen editor, switches as typed", editor::ztcShelltoPCB_Click, "      Save, before Shelling?\r      Cancel Quits Function.",
       kCompilePrompt, "  -a  ", "", "", "", {{"C:\\BIN\\ED.EXE", "  -a  "}}},
      {"DOS shell, no question", editor::zfcShell_Click, nullptr, nullptr, "", "", "", "", {{"C:\\ED\\COMMAND.COM", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    std::vector<ChildRun> runs;
    Start(ed, runs);
    if (c.question) {
      ed.driver().ExpectMessage("TARNIVO", c.question, box::kYesNoCancel, box::kAnswerNo);
      ed.driver().ExpectInput("TARNIVO", c.prompt, c.switches);
    }
    c.command(ed.state());
    // An empty mode means that the command has already run its child. The pointer is dereferenced,
    // so a case must give "" here and not null.
    if (*c.panel_mode) {
      EXPECT_EQ(ed.state().PanelMode, c.panel_mode);
      EXPECT_EQ(ed.Get<forms::Control>("Command1").Caption(), c.caption);
      EXPECT_FALSE(ed.Get<forms::Control>("Option1").Enabled());
      ed.Get<forms::TextBox>("Text2").SetText(c.name);
      editor::Command1_Click(ed.state());
    }
    // The two checks complement each other: script_done shows that the expected boxes came, and
    // the empty failure list that no others did.
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_TRUE(ed.driver().failures().empty());
    EXPECT_EQ(runs, c.expected);
    if (c.question) {
      EXPECT_EQ(ed.state().SaveState, "");  // No leaves the work unsaved
    }
    EXPECT_TRUE(ed.state().form->Shown());
  }
}

// The DOS shell: a cleared screen with the banner on row 25 in cyan on black, the bottom two lines
// kept while the shell scrolls, no question and no tone; the editor's screen comes back.
TEST(ExternalPrograms, TheDosShellKeepsItsBannerAndTheEditorComesBack) {
  EditorFixture ed;
  std::vector<ChildRun> runs;
  std::vector<std::string> seen;
  uint8_t banner_attr = 0;
  Start(ed, runs, [&](platform::ScriptedChild& child) -> uint8_t {
    platform::Machine& m = child.machine();
    // Read before the child prints anything, so an empty row shows that the screen was cleared for
    // the shell.
    seen.push_back(testing_support::ScreenRow(m, 0));
    // Row and column count from 0: this is row 25 at the first character of the banner, after its
    // eight blanks.
    banner_attr = m.video().Snapshot().AttrAt(24, 8);
    // Forty lines do not fit into the 23 rows of the scrolling area, so the shell has to scroll
    // while the banner is on the screen.
    for (int i = 1; i <= 40; ++i) child.PrintLine("dir line " + std::to_string(i));
    for (int row : {21, 22, 23, 24}) seen.push_back(testing_support::ScreenRow(m, row));
    return 0;
  });
  const std::string menu_bar = testing_support::ScreenRow(ed.machine(), 0);
  const size_t tones = ed.Tones().size();
  editor::zfcShell_Click(ed.state());
  EXPECT_EQ(runs, (std::vector<ChildRun>{{"C:\\ED\\COMMAND.COM", ""}}));
  // The shell scrolls rows 1 to 23; rows 24 and 25 stay as the editor wrote them.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "");
  EXPECT_EQ(seen[1], "dir line 40");
  EXPECT_EQ(seen[2], "");
  EXPECT_EQ(seen[3], "");
  EXPECT_EQ(seen[4], std::string(8, ' ') + kShellBanner);
  EXPECT_EQ(banner_attr, util::PackColour(3, 0));
  EXPECT_EQ(ed.Tones().size(), tones);
  EXPECT_TRUE(ed.driver().failures().empty());
  EXPECT_TRUE(ed.state().form->Shown());
  ed.driver().Run();
  EXPECT_EQ(testing_support::ScreenRow(ed.machine(), 0), menu_bar);
  EXPECT_EQ(ed.state().HelpTopic, "SHELLING TO THE DOS PROMPT");
}

// After a compile the pause shell shows its banner under the compiler's output and ends by
// itself once 1620 ticks pass without a key; with SSHELL.TMP taken, both runs use one new name.
TEST(ExternalPrograms, ThePauseShellEndsByItselfAfterItsIdleTime) {
  EditorFixture ed;
  std::vector<ChildRun> runs;
  std::vector<std::string> seen;
  uint32_t idle_ticks = 0;
  bool ended = false;
  // The name is taken before the start, so the editor must choose another for its swap file and
  // leave this one's content alone.
  ed.Put("SSHELL.TMP", "left by another run");
  Start(ed, runs, [&](platform::ScriptedChild& child) -> uint8_t {
    platform::Machine& m = child.machine();
    seen.push_back(testing_support::ScreenRow(m, 0));
    seen.push_back(testing_support::ScreenRow(m, 24));
    const uint32_t before = m.timer().TickCount();
    // No key arrives during this wait, so a true result means that the shell ended by its own idle
    // limit.
    ended = child.WaitForExit(3000);
    idle_ticks = m.timer().TickCount() - before;
    return 0;
  });
  // Replaces the compiler script that Start registered, hence the place after it. It has to record
  // the run itself, because the earlier recorder is no longer called.
  ed.children().Add("PPLC.EXE", [&](platform::ScriptedChild& child) -> uint8_t {
    runs.push_back({child.request().program, child.tail()});
    child.PrintLine("Compiled A.PPS");
    return 0;
  });
  RunThroughPanel(ed, editor::zrcCompile_Click, kCompileQuestion, kCompilePrompt, "", "C:\\W\\A.PPS");
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(seen.size(), 2u);
  // The compiler's line is still in the top row when the pause shell starts, so the screen was not
  // cleared between the two runs.
  EXPECT_EQ(seen[0], "Compiled A.PPS");
  EXPECT_EQ(seen[1], std::string(11, ' ') + kPauseBanner);
  EXPECT_TRUE(ended);
  // At about 18.2 ticks a second, 1620 ticks are some 89 seconds, which the banner rounds to 90.
  // The upper bound leaves ten ticks for the shell to notice that the time is up.
  EXPECT_GE(idle_ticks, 1620u);
  EXPECT_LE(idle_ticks, 1630u);
  EXPECT_NE(ed.state().SwapFilePath, "C:\\ED\\SSHELL.TMP");
  EXPECT_EQ(ed.Get("SSHELL.TMP"), "left by another run");
  EXPECT_TRUE(ed.driver().failures().empty());
  EXPECT_TRUE(ed.state().form->Shown());
}

TEST(ExternalPrograms, CancelAtTheSaveQuestionEndsTheCommand) {
  EditorFixture ed;
  std::vector<ChildRun> runs;
  Start(ed, runs);
  ed.driver().ExpectMessage("TARNIVO", "      Save, before Shelling?\r      Cancel Quits Function.", box::kYesNoCancel,
                            box::kAnswerCancel);
  const size_t cues = ed.ErrorCues();
  editor::ztcShelltoPCB_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  EXPECT_TRUE(runs.empty());
  // Cancel also has to drop the operation that was waiting for the answer, not just skip the
  // child.
  EXPECT_EQ(ed.state().PendingOperation, "UNKNOWN");
}

TEST(ExternalPrograms, AProgramThatCannotBeHandedOverIsRefusedBeforeAnythingRuns) {
  struct Case {
    const char* what;
    std::string compiler;
    std::string name;
    std::string message;
  };
  // With "C:\W\" and ".PPS" the name has 5 + 120 + 4 = 129 characters, over the limit of 126
  // before a blank or switch is added. The compiler path in the last case has 3 + 62 + 4 = 69,
  // over its limit of 64.
  const std::string long_name = "C:\\W\\" + std::string(120, 'A') + ".PPS";
  const Case cases[] = {
      {"no compiler set", "", "C:\\W\\A.PPS", "No compiler is set: use Desktop, Environment."},
      {"arguments over 126", "C:\\BIN\\PPLC.EXE", long_name,
       "Cannot run C:\\BIN\\PPLC.EXE: its path or its arguments are too long."},
      {"path over 64", "C:\\" + std::string(62, 'B') + ".EXE", "C:\\W\\A.PPS",
       "Cannot run C:\\" + std::string(62, 'B') + ".EXE: its path or its arguments are too long."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    std::vector<ChildRun> runs;
    Start(ed, runs);
    // Replaces only the compiler path; the other settings stay as Start made them.
    ed.state().Settings[1] = c.compiler;
    ed.driver().ExpectMessage("TARNIVO", " Save, before Shelling to Compiler?\r      Cancel Quits Function.",
                              box::kYesNoCancel, box::kAnswerNo);
    ed.driver().ExpectInput("TARNIVO", "Enter any Command Line switches, or parameters...", "");
    editor::zrcCompile_Click(ed.state());
    ed.Get<forms::TextBox>("Text2").SetText(c.name);
    // Scripted between the command and the button, because the check is made when the button is
    // pressed and not when the panel opens.
    ed.driver().ExpectMessage("TARNIVO", c.message, box::kOk, box::kAnswerOk);
    editor::Command1_Click(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_TRUE(ed.driver().failures().empty());
    // Not even the pause shell may run after a refusal.
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(ed.state().form->Shown());
  }
}

// COMSPEC comes from the host's environment, not from Desktop, Environment, and the message says so.
TEST(ExternalPrograms, AnEmptyComspecIsNamedBeforeAnythingRuns) {
  struct Case {
    const char* what;
    void (*command)(editor::EditorState&);
  };
  const Case cases[] = {{"DOS shell", editor::zfcShell_Click}, {"run PPE", editor::zrcRunPPE_Click}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    // This replaces the whole environment, and has to happen before Start hands it to the DOS
    // process. COMSPEC is present but empty, which is not the same as absent: the message below
    // promises COMMAND.COM of the program directory only for the latter.
    ed.environment = {"COMSPEC="};
    std::vector<ChildRun> runs;
    Start(ed, runs);
    const std::string menu_bar = testing_support::ScreenRow(ed.machine(), 0);
    // Only Run PPE asks about saving and switches and goes through the file panel; the DOS shell
    // reaches the refusal straight from its command.
    if (c.command == editor::zrcRunPPE_Click) {
      ed.driver().ExpectMessage("TARNIVO", kRunPpeQuestion, box::kYesNoCancel, box::kAnswerNo);
      ed.driver().ExpectInput("TARNIVO", kRunPpePrompt, "");
    }
    ed.driver().ExpectMessage("TARNIVO",
                              "No command interpreter: COMSPEC is empty.\r\n"
                              "Without COMSPEC, TARNIVO runs COMMAND.COM of its program directory.",
                              box::kOk, box::kAnswerOk);
    c.command(ed.state());
    if (c.command == editor::zrcRunPPE_Click) {
      ed.Get<forms::TextBox>("Text2").SetText("C:\\W\\A.PPE");
      editor::Command1_Click(ed.state());
    }
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(ed.state().form->Shown());
    // The refusal comes before the screen is given up, so the menu bar is as it was.
    EXPECT_EQ(testing_support::ScreenRow(ed.machine(), 0), menu_bar);
  }
}

TEST(ExternalPrograms, AMissingProgramIsReportedWithTheDosErrorText) {
  EditorFixture ed;
  std::vector<ChildRun> runs;
  Start(ed, runs);
  // Index 2 is the screen editor. No script is registered under this name, so the launch is tried
  // and fails, unlike the refusals above, which stop before it.
  ed.state().Settings[2] = "C:\\BIN\\NOWHERE.EXE";
  ed.driver().ExpectMessage("TARNIVO", "      Save, before Shelling?\r      Cancel Quits Function.", box::kYesNoCancel,
                            box::kAnswerNo);
  ed.driver().ExpectInput("TARNIVO", "Enter any Command Line switches, or parameters...", "");
  // DOS error 2 is "file not found". The expected text comes from the shell's own table, so a
  // change of wording there does not break this test.
  ed.driver().ExpectMessage("TARNIVO",
                            "Cannot run C:\\BIN\\NOWHERE.EXE: " + std::string(swapshell::ErrorTextOf(256 + 2)),
                            box::kOk, box::kAnswerOk);
  editor::ztcShelltoPCB_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.driver().failures().empty());
  // The form has to come back after a failed launch just as after a finished child.
  EXPECT_TRUE(ed.state().form->Shown());
}

}  // namespace
