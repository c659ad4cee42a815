// Child runs through the swapping shell, and the loader runs after which the editor reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/main_form.h"
#include "platform/filesystem/dos_file_system.h"
#include "editor/workspace_lists.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;

// What the loader leaves after opening NEW.TPS: one module with one subroutine.
void LeaveNewModule(EditorFixture& ed) {
  // The tilde marks a subroutine of the module above it; List2 shows such an entry with three
  // blanks in place of the mark.
  ed.Put("SUBMAP.DAT", ListFile({"NEW.TPS", "~Fresh"}));
  ed.Put("MODLIST.DAT", ListFile({"C:\\W\\NEW.TPS"}));
  // Ten lines, as many as the default state that the editor writes itself when it starts without
  // index files.
  ed.Put("TARNIVO.DAT", ListFile({"C:\\ED\\", "NONE", "NEW.TPS", "2", "30", " ", " ", " ", " ", " "}));
  ed.Put("TEMP/NEW.MOD", "fresh text\r\n");
  ed.Put("TEMP/Fresh.SUB", "SUB Fresh()\r\nEND SUB\r\n");
}

// RunLoader hands over to the child and afterwards fills the form again from the files the child
// left. The edit box still holds text of the old module at that moment, so the reload must replace
// it without first storing it into a piece file.
TEST(LoaderRuns, ReloadShowsWhatTheLoaderLeftAndStoresNothingOverIt) {
  EditorFixture ed;
  ed.UseScriptedChildren();
  ed.Loaded({{"MAIN", "old\r\n"}});
  ed.Start();
  // Filled in by the child through a reference, so that the arguments can be checked after the run
  // is over.
  std::string tail;
  ed.children().Add("TARSYS.EXE", [&](platform::ScriptedChild& child) -> uint8_t {
    tail = child.tail();
    // The loader empties TEMP\ and divides the new module; it leaves a MAIN.MOD of its own.
    ed.dir.Write("ED/TEMP/MAIN.MOD", "the loader's\r\n");
    LeaveNewModule(ed);
    return 0;
  });
  // This text belongs to MAIN. If the reload stored it, it would land in TEMP\MAIN.MOD, over the
  // text that the child writes there.
  ed.Get<forms::TextBox>("Text1").SetText("edited but not saved");
  editor::EditorState& s = ed.state();
  s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
  s.RunArgs = "/NP:C:\\W\\NEW.TPS";
  s.SavedStateCopy = "OK";
  editor::RunLoader(s);
  // The arguments arrive exactly as given in RunArgs, with no blank put in front.
  EXPECT_EQ(tail, "/NP:C:\\W\\NEW.TPS");
  EXPECT_TRUE(s.form->Shown());
  EXPECT_EQ(ed.Get<forms::ListBox>("List1").List(0), "NEW.TPS");
  EXPECT_EQ(ed.Get<forms::ListBox>("List1").ListCount(), 1);
  EXPECT_EQ(ed.Get<forms::ListBox>("List2").List(1), "   Fresh");
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "fresh text");
  // The check that nothing was stored: the piece still has the child's bytes and not the edited
  // text.
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "the loader's\r\n");
  EXPECT_EQ(ed.Get<forms::Control>("Label2").Caption(), "Active Module");
  // The edit was dropped along with the old module, so no work is left to save.
  EXPECT_EQ(s.SaveState, "OK");
  EXPECT_EQ(s.HelpTopic, "");
}

// The child does the same as in the reload test, but with ADD MODULE pending the loaded set itself
// has changed. SaveState therefore ends empty instead of "OK", and quitting has to ask.
TEST(LoaderRuns, AddedModuleLeavesWorkToSave) {
  EditorFixture ed;
  ed.UseScriptedChildren();
  ed.Loaded({{"MAIN", "old\r\n"}});
  ed.Start();
  ed.children().Add("TARSYS.EXE", [&](platform::ScriptedChild&) -> uint8_t {
    LeaveNewModule(ed);
    return 0;
  });
  editor::EditorState& s = ed.state();
  s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
  s.RunArgs = "/A:C:\\W\\NEW.TPS";
  s.PendingOperation = "ADD MODULE";
  editor::RunLoader(s);
  EXPECT_EQ(s.SaveState, "");
  // Queued before Quit, because the box opens and needs its answer while Quit is still running.
  // Cancel makes Quit return false.
  ed.driver().ExpectMessage("TARNIVO", "      Save, before Quitting?", forms::box::kYesNoCancel, forms::box::kAnswerCancel);
  EXPECT_FALSE(ed.Quit());
}

// A swap file that is already there belongs to somebody else, so the run must neither overwrite
// nor delete it. The name chosen instead is kept in SwapFilePath and used again by the next run.
TEST(ChildRun, ALeftSwapFileGivesTheRunANameOfItsOwnForGood) {
  EditorFixture ed;
  ed.UseScriptedChildren();
  ed.Put("SSHELL.TMP", "left by another run");
  ed.Start();
  int runs = 0;
  ed.children().Add("CHILD.EXE", [&](platform::ScriptedChild&) -> uint8_t {
    ++runs;
    return 0;
  });
  editor::EditorState& s = ed.state();
  s.RunProgram = "C:\\ED\\CHILD.EXE";
  s.RunArgs = "";
  editor::RunWithSwapShell(s);
  const std::string first = s.SwapFilePath;
  EXPECT_NE(first, "C:\\ED\\SSHELL.TMP");
  EXPECT_EQ(first.rfind("C:\\ED\\", 0), 0u);
  EXPECT_EQ(first.size(), std::string("C:\\ED\\").size() + 8);
  // The second run must not pick another name, and it must still start the child, which brings the
  // count to 2.
  editor::RunWithSwapShell(s);
  EXPECT_EQ(s.SwapFilePath, first);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ed.Get("SSHELL.TMP"), "left by another run");
}

// The child is registered, so it could run; an empty list of started programs then shows that the
// lack of space was noticed before the launch.
TEST(ChildRun, NoRoomForTheSwapFileIsReportedAndNothingRuns) {
  EditorFixture ed;
  ed.UseScriptedChildren();
  ed.Start();
  ed.children().Add("CHILD.EXE", [](platform::ScriptedChild&) -> uint8_t { return 0; });
  ed.driver().ExpectMessage("TARNIVO", "There was not enough Free Disk Space to Shell.", 0, forms::box::kAnswerOk);
  // Drives count from 0 for A:, which makes C: number 2. The limit is set after Start so that the
  // files written at start-up are not affected by it.
  ed.machine().files().faults(2).quota_free_bytes = 20000;  // drive C: nearly full
  editor::EditorState& s = ed.state();
  s.RunProgram = "C:\\ED\\CHILD.EXE";
  s.RunArgs = "";
  editor::RunWithSwapShell(s);
  // Lifted again so that whatever still writes to the drive after the run is not short of space.
  ed.machine().files().faults(2).quota_free_bytes.reset();
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.children().started().empty());
}

// Each case makes just one of the two parts too long, so both limits are tested on their own, and
// both lead to the same message with the program's path in it.
TEST(ChildRun, AProgramPathOrArgumentsTooLongAreReportedNamingTheProgram) {
  struct Case {
    const char* name;
    std::string program;
    std::string args;
  };
  // The first path has 6 + 60 + 4 = 70 characters. The 127 argument characters of the second case
  // are one more than a DOS command tail can hold, which is 126 and a closing CR.
  const Case cases[] = {
      {"path", "C:\\ED\\" + std::string(60, 'P') + ".EXE", ""},
      {"arguments", "C:\\ED\\CHILD.EXE", std::string(127, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    ed.UseScriptedChildren();
    ed.Start();
    ed.driver().ExpectMessage("TARNIVO", "Cannot run " + c.program + ": its path or its arguments are too long.", 0,
                              forms::box::kAnswerOk);
    editor::EditorState& s = ed.state();
    s.RunProgram = c.program;
    s.RunArgs = c.args;
    editor::RunWithSwapShell(s);
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_TRUE(ed.children().started().empty());
  }
}

}  // namespace
