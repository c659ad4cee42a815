// The outside programs started in-process as scripted children: each child's program path and
// argument string, the save question and switch prompt, and the refusals before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/external_programs.h"
#include "editor/file_panel.h"
#include "swapshell/dos_error_text.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

struct ChildRun {
  std::string program, tail;
};

void Start(EditorFixture& ed, std::vector<ChildRun>& runs) {
  ed.UseScriptedChildren();
  ed.Loaded({{"MAIN", "PROC\r\n"}});
  ed.Start();
  ed.driver().Run();
  ed.state().Settings = {"1", "C:\\BIN\\PPLC.EXE", "C:\\BIN\\ED.EXE"};
  for (const char* name : {"PPLC.EXE", "ED.EXE"}) {
    ed.children().Add(name, [&runs](platform::ScriptedChild& child) -> uint8_t {
      runs.push_back({child.request().program, child.tail()});
      return 0;
    });
  }
}

TEST(ExternalPrograms, EachChildGetsItsPathAndArgumentString) {
  struct Case {
    const char* what;
    void (*command)(editor::EditorState&);
    const char* question;
    const char* prompt;
    const char* switches;  // typed at the switch prompt
    bool through_panel;    // the file panel's action button starts it
    ChildRun expected;
  };
  const Case cases[] = {
      {"compile, empty switches leave the blank", editor::zrcCompile_Click,
       " Save, before Shelling to Compiler?\r      Cancel Quits Function.",
       "Enter any Command Line switches, or parameters...", "", true, {"C:\\BIN\\PPLC.EXE", "C:\\W\\A.PPS "}},
      {"compile, switches trimmed", editor::zrcCompile_Click,
       " Save, before Shelling to Compiler?\r      Cancel Quits Function.",
       "Enter any Command Line switches, or parameters...", "  /X  ", true, {"C:\\BIN\\PPLC.EXE", "C:\\W\\A.PPS /X"}},
      {"screen editor, switches as typed", editor::ztcShelltoPCB_Click,
       "      Save, before Shelling?\r      Cancel Quits Function.",
       "Enter any Command Line switches, or parameters...", "  -a  ", false, {"C:\\BIN\\ED.EXE", "  -a  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    std::vector<ChildRun> runs;
    Start(ed, runs);
    ed.driver().ExpectMessage("TARNIVO", c.question, box::kYesNoCancel, box::kAnswerNo);
    ed.driver().ExpectInput("TARNIVO", c.prompt, c.switches);
    c.command(ed.state());
    if (c.through_panel) {
      EXPECT_EQ(ed.state().PanelMode, "Compile");
      EXPECT_EQ(ed.Get<forms::Control>("Command1").Caption(), "&Compile");
      EXPECT_FALSE(ed.Get<forms::Control>("Option1").Enabled());
      ed.Get<forms::TextBox>("Text2").SetText("  C:\\W\\A.PPS  ");
      editor::Command1_Click(ed.state());
    }
    EXPECT_TRUE(ed.driver().failures().empty());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, c.expected.program);
    EXPECT_EQ(runs[0].tail, c.expected.tail);
    EXPECT_EQ(ed.state().SaveState, "");  // No leaves the work unsaved
    EXPECT_TRUE(ed.state().form->Shown());
  }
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
  EXPECT_EQ(ed.state().PendingOperation, "UNKNOWN");
}

TEST(ExternalPrograms, AProgramThatCannotBeHandedOverIsRefusedBeforeAnythingRuns) {
  struct Case {
    const char* what;
    std::string compiler;
    std::string name;
    std::string message;
  };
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
    ed.state().Settings[1] = c.compiler;
    ed.driver().ExpectMessage("TARNIVO", " Save, before Shelling to Compiler?\r      Cancel Quits Function.",
                              box::kYesNoCancel, box::kAnswerNo);
    ed.driver().ExpectInput("TARNIVO", "Enter any Command Line switches, or parameters...", "");
    editor::zrcCompile_Click(ed.state());
    ed.Get<forms::TextBox>("Text2").SetText(c.name);
    ed.driver().ExpectMessage("TARNIVO", c.message, box::kOk, box::kAnswerOk);
    editor::Command1_Click(ed.state());
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_TRUE(ed.driver().failures().empty());
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(ed.state().form->Shown());
  }
}

TEST(ExternalPrograms, AMissingProgramIsReportedWithTheDosErrorText) {
  EditorFixture ed;
  std::vector<ChildRun> runs;
  Start(ed, runs);
  ed.state().Settings[2] = "C:\\BIN\\NOWHERE.EXE";
  ed.driver().ExpectMessage("TARNIVO", "      Save, before Shelling?\r      Cancel Quits Function.", box::kYesNoCancel,
                            box::kAnswerNo);
  ed.driver().ExpectInput("TARNIVO", "Enter any Command Line switches, or parameters...", "");
  ed.driver().ExpectMessage("TARNIVO",
                            "Cannot run C:\\BIN\\NOWHERE.EXE: " + std::string(swapshell::ErrorTextOf(256 + 2)),
                            box::kOk, box::kAnswerOk);
  editor::ztcShelltoPCB_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.driver().failures().empty());
  EXPECT_TRUE(ed.state().form->Shown());
}

}  // namespace
