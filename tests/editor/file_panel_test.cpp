// The file panel: each mode's options and captions, the action button's name checks, the drive
// error report with its bounded retry, and the loader runs of the module commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/file_panel.h"
#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/dos_file_system.h"
#include "swapshell/dos_error_text.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/file_lists.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/lib/last_error.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;
namespace box = forms::box;

// Each test in this group starts from this state: one module named MAIN, and scripted children in
// place of real programs. The loader test later registers its TARSYS.EXE with the children set up
// here.
void StartWithOneModule(EditorFixture& ed) {
  ed.UseScriptedChildren();
  ed.Loaded({{"MAIN", "PROC\r\n"}});
  ed.Start();
  ed.driver().Run();
}

TEST(FilePanel, EachModeSetsItsButtonOptionsAndCaptionLine) {
  struct Case {
    const char* command;
    void (*run)(editor::EditorState&);
    const char* mode;
    const char* button;
    bool option1_enabled;
    const char* pattern;
    const char* caption_line;
    const char* focus;  // "" when the panel's first control keeps it
  };
  // Open Project and New Module both put the panel in "Open" mode with the same button caption, so
  // the mode alone can't tell them apart. The pattern, the caption line, Option1 and the focus do
  // that.
  const Case cases[] = {
      {"Open Project", editor::zfcOpenProject_Click, "Open", "&Open", true, "*.PRJ", "Open a new project...", ""},
      {"New Module", editor::zfcNewModule_Click, "Open", "&Open", false, "*.TPS", "Open a new file...", "Text2"},
      {"Add Module", editor::zfcAddModule_Click, "Add", "&Add", false, "*.TPS", "Add a file...", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A new fixture for each case, so that nothing one command left in the panel can satisfy the
    // checks of the next.
    EditorFixture ed;
    StartWithOneModule(ed);
    c.run(ed.state());
    ed.driver().Run();
    EXPECT_EQ(ed.state().PanelMode, c.mode);
    EXPECT_TRUE(ed.Get<forms::Control>("Picture4").Visible());
    // The edit box moves down to 30 while the panel is shown and must be back at 0 after Done.
    EXPECT_EQ(ed.Get<forms::Control>("Text1").Top(), 30);
    EXPECT_EQ(ed.Get<forms::Control>("Command1").Caption(), c.button);
    EXPECT_EQ(ed.Get<forms::Control>("Option1").Enabled(), c.option1_enabled);
    EXPECT_EQ(ed.Get<forms::FileListBox>("File1").Pattern(), c.pattern);
    EXPECT_EQ(ed.Get<forms::Label>("Label5").Caption(), c.caption_line);
    EXPECT_EQ(ed.Get<forms::TextBox>("txtOption4").Text(), "*.*");
    // An empty string starts with its terminating zero, so the focus is checked only for the case
    // that names a control.
    if (*c.focus) {
      EXPECT_EQ(ed.state().form->ActiveControl()->Name(), c.focus);
    }
    editor::cmdDoneIO_Click(ed.state());
    EXPECT_EQ(ed.state().PanelMode, "");
    EXPECT_FALSE(ed.Get<forms::Control>("Picture4").Visible());
    EXPECT_EQ(ed.Get<forms::Control>("Text1").Top(), 0);
    EXPECT_EQ(ed.state().SaveState, "OK");  // Done leaves it
  }
}

TEST(FilePanel, TheActionButtonRefusesNamesWithoutAnExtension) {
  struct Case {
    const char* name;
    const char* message;  // "" when the name passes
  };
  // The message depends on how the name ends: no "." at all, a "." with nothing behind it, or no
  // file name, where an empty string and a path ending in "\" get the same text.
  const Case cases[] = {
      {"C:\\WORK\\MYMOD", "You must include a file extension!"},
      {"C:\\WORK\\MYMOD.", "You must specify a file extension as well!"},
      {"C:\\WORK\\", "You must specify a file to Save As!"},
      {"", "You must specify a file to Save As!"},
      {"C:\\WORK.D\\", ""},  // a trailing "\" after a "." passes
      {"C:\\WORK\\MYMOD.TPS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editor::NameRefusal(c.name), c.message);
  }
  EditorFixture ed;
  StartWithOneModule(ed);
  editor::zfcAddModule_Click(ed.state());
  // The three blanks at the end must be gone from Tmp after the click, and the refusal is the one
  // for a name without an extension.
  ed.Get<forms::TextBox>("Text2").SetText("C:\\WORK\\MYMOD   ");
  // Cues are compared with a count taken just before the click, so any sounded during the start
  // don't matter.
  const size_t cues = ed.ErrorCues();
  ed.driver().ExpectMessage("TARNIVO", "You must include a file extension!", box::kOk, box::kAnswerOk);
  editor::Command1_Click(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.driver().failures().empty());
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  EXPECT_EQ(ed.state().Tmp, "C:\\WORK\\MYMOD");
}

// What the loader leaves after opening a file: one module.
void LeaveModule(EditorFixture& ed, const std::string& name) {
  // SUBMAP.DAT gets the bare module name, MODLIST.DAT the same name with its directory. The reload
  // reads what is left here, so the names must agree across all four files.
  ed.Put("SUBMAP.DAT", ListFile({name}));
  ed.Put("MODLIST.DAT", ListFile({"C:\\W\\" + name}));
  ed.Put("TARNIVO.DAT", ListFile({"C:\\ED\\", "NONE", name, "1", "30", " ", " ", " ", " ", " "}));
  // The piece file takes the name up to its first ".": NEW.TPS gives TEMP/NEW.MOD.
  ed.Put("TEMP/" + name.substr(0, name.find('.')) + ".MOD", "loaded\r\n");
}

TEST(FilePanel, TheModuleCommandsRunTheLoaderWithTheirArguments) {
  struct Case {
    const char* command;
    void (*run)(editor::EditorState&);
    const char* tail;
    const char* save_state;  // after the reload
  };
  const Case cases[] = {
      {"Open Project", editor::zfcOpenProject_Click, "/NP:C:\\W\\NEW.PRJ", "OK"},
      {"New Module", editor::zfcNewModule_Click, "/NP:C:\\W\\NEW.PRJ", "OK"},
      {"Add Module", editor::zfcAddModule_Click, "/A:C:\\W\\NEW.PRJ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EditorFixture ed;
    StartWithOneModule(ed);
    // Compared below with a list of exactly one tail, so a loader that never runs fails the test
    // just as one that runs twice does.
    std::vector<std::string> tails;
    // Stands in for the loader: it records its arguments, writes the files of a finished load and
    // returns 0. The files must exist before it returns, because the editor reloads within the
    // same click.
    ed.children().Add("TARSYS.EXE", [&](platform::ScriptedChild& child) -> uint8_t {
      tails.push_back(child.tail());
      LeaveModule(ed, "NEW.TPS");
      return 0;
    });
    // The same button handler serves all three commands. Only the state this call leaves behind
    // decides between /NP: and /A:, so it has to come before the click.
    c.run(ed.state());
    ed.driver().Run();
    // The blanks on both sides must not reach the loader: the expected tails hold the bare path.
    ed.Get<forms::TextBox>("Text2").SetText("  C:\\W\\NEW.PRJ  ");
    editor::Command1_Click(ed.state());
    EXPECT_EQ(tails, std::vector<std::string>{c.tail});
    EXPECT_EQ(ed.state().SaveState, c.save_state);
    // The project began with MAIN, so NEW.TPS in the first row shows that the list was read again
    // after the loader ran.
    EXPECT_EQ(ed.Get<forms::ListBox>("List1").List(0), "NEW.TPS");
    EXPECT_TRUE(ed.Get<forms::Control>("Picture4").Visible());  // stays in until Done
  }
}

TEST(FilePanel, ADriveThatCannotBeReadIsRetriedAFewTimesThenLeft) {
  struct Case {
    const char* what;
    bool stays_unreadable;
    int answer;        // to each "Check your floppy then retry!"
    size_t boxes;      // retry boxes shown
    size_t cues;       // error cues of the retry
  };
  // When OK is answered there is one cue more than there are boxes: 1 box and 2 cues, or 2 boxes
  // and 3 cues. Cancel ends it after one of each, and the third failed probe brings no further
  // box.
  const Case cases[] = {
      {"one failed probe, then the drive reads", false, box::kAnswerOk, 1, 2},
      {"three failed probes", true, box::kAnswerOk, 2, 3},
      {"Cancel at the first retry", true, box::kAnswerCancel, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture ed;
    StartWithOneModule(ed);
    editor::zfcOpenProject_Click(ed.state());
    ed.state().HelpTopic = "CHANGING DRIVES";
    // Four answers are queued although no case shows more than two boxes. A retry that went on too
    // long would still get its answer and then fail on the box count, which is why script_done
    // isn't checked here.
    for (size_t i = 0; i < 4; ++i)
      ed.driver().ExpectMessage("TARNIVO", "Check your floppy then retry!", box::kOkCancel, c.answer);
    // Index 2 is drive C:, the one selected below. The flag makes the drive fail until it is
    // cleared, while the injected fault is for the case where one probe fails and the next
    // succeeds.
    if (c.stays_unreadable) {
      ed.machine().files().faults(2).not_ready = true;
    } else {
      platform::DeviceFault fault;
      fault.error = platform::DeviceError::DriveNotReady;
      fault.function = 0x11;  // the volume-label search that probes the drive
      ed.machine().dos().faults().InjectDeviceError(fault);
    }
    const size_t cues = ed.ErrorCues();
    // The probes, boxes and retries all happen inside this call, so the fault must be set and the
    // answers queued before it.
    ed.Get<forms::DriveListBox>("Drive1").SetDrive("c:");
    ed.machine().files().faults(2).not_ready = false;
    EXPECT_EQ(ed.driver().boxes().size(), c.boxes);
    EXPECT_EQ(ed.ErrorCues() - cues, c.cues);
    // No error may stay behind, even when the retries were given up or cancelled, and the panel
    // stays on C: in all three cases.
    EXPECT_EQ(util::LibLastError(ed.state().lib), 0);
    EXPECT_EQ(ed.state().PanelDrive, "C:");
    EXPECT_EQ(ed.Get<forms::DriveListBox>("Drive1").Drive(), "C:");
  }
}

TEST(FilePanel, OtherFailuresAreReportedWithTheDosErrorTextAndNumber) {
  EditorFixture ed;
  StartWithOneModule(ed);
  ed.state().HelpTopic = "PRINTING";
  util::SetLastError(ed.state().lib, 256 + 5);
  // 256 + 5 is 261, and the report must use that whole number both to look up the text and to
  // print it, after two spaces.
  const std::string expected = std::string(swapshell::ErrorTextOf(261)) + "  261";
  ed.driver().ExpectMessage("TARNIVO", expected, box::kOk, box::kAnswerOk);
  const size_t cues = ed.ErrorCues();
  editor::ReportDriveError(ed.state());
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_TRUE(ed.driver().failures().empty());
  EXPECT_EQ(ed.state().Msg, expected);
  // This report sounds no cue, unlike the retry for a drive that isn't ready.
  EXPECT_EQ(ed.ErrorCues(), cues);
}

TEST(FilePanel, ClickingAFileInTheRootPutsOneBackslashBeforeItsName) {
  EditorFixture ed;
  StartWithOneModule(ed);
  ed.dir.Write("ROOT.TPS", "x\r\n");
  editor::zfcAddModule_Click(ed.state());
  // The root's path already ends in "\", so joining it to the file name must not add a second one.
  ed.Get<forms::DirListBox>("Dir1").SetPath("C:\\");
  auto& file1 = ed.Get<forms::FileListBox>("File1");
  // Reads the directory again before a row is chosen. The next check stops the test if the list is
  // empty, since row 0 would then name no file.
  file1.Refresh();
  ASSERT_GT(file1.ListCount(), 0);
  file1.SetListIndex(0);
  EXPECT_EQ(ed.Get<forms::TextBox>("Text2").Text(), "C:\\ROOT.TPS");
}

TEST(FilePanel, EnterInTheDirectoryListChangesThereOrNamesAMissingDirectory) {
  EditorFixture ed;
  StartWithOneModule(ed);
  // Writing this file also creates the directory C:\WORK that the second half changes to.
  ed.dir.Write("WORK/A.TPS", "x\r\n");
  editor::zfcAddModule_Click(ed.state());
  auto& text2 = ed.Get<forms::TextBox>("Text2");
  text2.SetText("C:\\NOWHERE");
  const size_t cues = ed.ErrorCues();
  // 13 is the Enter key. The directory comes from Text2, not from the list's own selection.
  editor::Dir1_KeyPress(ed.state(), 13);
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  EXPECT_NE(ed.Get<forms::Label>("Label8").Caption().find("C:\\NOWHERE"), std::string::npos);
  EXPECT_EQ(ed.Get<forms::DirListBox>("Dir1").Path(), "C:\\");  // the current directory
  text2.SetText("C:\\WORK");
  editor::Dir1_KeyPress(ed.state(), 13);
  EXPECT_EQ(ed.Get<forms::DirListBox>("Dir1").Path(), "C:\\WORK");
  EXPECT_EQ(ed.Get<forms::Label>("Label8").Caption(), "Status: Directory changed to: C:\\WORK");
  EXPECT_EQ(ed.state().HelpTopic, "CHANGING THE DEFAULT DIRECTORY");
}

}  // namespace
