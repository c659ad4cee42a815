// The main form's tables, the start-up sequence and the quit routine.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/handler_bindings.h"
#include "editor/main_form_layout.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/menu.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;

// Compares the running form with the tables it is described by, after start-up has finished, so a
// handler that moves a control during start-up is noticed as well.
TEST(MainForm, EveryControlStandsAtItsLoadPlace) {
  EditorFixture ed;
  ed.Start();
  // Shared by both tables, so a name used once among the screen controls and once among the panels
  // counts as a duplicate too.
  std::set<std::string> names;
  for (auto rows : {editor::MainScreenControls(), editor::DialogPanels()}) {
    for (const editor::ControlRow& row : rows) {
      SCOPED_TRACE(std::string(row.name));
      // A second row of one name would make a second control that no handler can reach.
      EXPECT_TRUE(names.insert(std::string(row.name)).second);
      forms::Control& c = ed.Get<forms::Control>(std::string(row.name));
      EXPECT_EQ(c.Left(), row.left);
      EXPECT_EQ(c.Top(), row.top);
      EXPECT_EQ(c.Width(), row.width);
      EXPECT_EQ(c.Height(), row.height);
    }
  }
  // Every panel starts off the screen and so invisible.
  for (const char* panel : {"Picture4", "Frame2", "Frame3", "Frame6", "Frame9", "Frame10"}) {
    SCOPED_TRACE(panel);
    EXPECT_FALSE(ed.Get<forms::Control>(panel).Visible());
  }
}

// Looks up each row of the menu table by name in the form and compares its shortcut.
TEST(MainForm, MenuTreeHoldsEveryEntryWithItsShortcut) {
  EditorFixture ed;
  ed.Start();
  forms::Form& form = *ed.state().form;
  std::set<std::string> names;
  for (const editor::MenuRow& row : editor::MenuTree()) {
    SCOPED_TRACE(std::string(row.name));
    forms::Menu* menu = form.FindMenu(row.name);
    // Ends the test here when the entry is missing, since the next line goes through the pointer.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->shortcut(), row.shortcut);
    names.insert(std::string(row.name));
  }
  // The set holds a repeated name once, so a duplicate row lowers this count as surely as a lost
  // one.
  EXPECT_EQ(names.size(), 50u);
  // The loop measures the form against the table only; these fixed values also catch a mistake in
  // the table itself. The caption carries its key text after a tab.
  EXPECT_EQ(form.FindMenu("zecNewSub")->shortcut(), forms::Shortcut::Ctrl('S'));
  EXPECT_EQ(form.FindMenu("zrcCompile")->Caption(), "&Compile, Make PPE...\tF11");
  // Every binding names a control or menu entry of the form.
  for (const editor::Binding& b : editor::EventBindings())
    EXPECT_TRUE(form.Find(b.name) || form.FindMenu(b.name)) << b.name;
}

// With no index files the editor begins on the placeholder entry "Untitled" and writes a state
// file of its own. Quit takes that file and TEMP away again but leaves the BLOCKS directory.
TEST(MainForm, StartWithoutIndexFilesWritesTheDefaultStateAndQuitTakesItAway) {
  EditorFixture ed;
  ed.Start();
  EXPECT_EQ(ed.Get("TARNIVO.DAT"), testing_support::ListFile({"C:\\ED\\", "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "}));
  EXPECT_EQ(ed.Get<forms::ListBox>("List1").List(0), "Untitled");
  EXPECT_EQ(ed.Get<forms::Control>("Label2").Caption(), "No Modules Loaded");
  EXPECT_EQ(ed.state().form->FindMenu("zenuActiveAttributes")->Caption(), "&[ NONE ]");
  EXPECT_EQ(ed.state().SaveState, "OK");
  EXPECT_EQ(ed.state().BlocksDir, "C:\\ED\\BLOCKS\\");
  // The counterpart is the next test, where a module is loaded and TARNRUN.BAT exists and the
  // entry is enabled.
  EXPECT_FALSE(ed.state().form->FindMenu("zrcRunPPE")->Enabled());
  // No message is queued, because SaveState is "OK" and Quit has nothing to ask.
  EXPECT_TRUE(ed.Quit());
  EXPECT_FALSE(ed.Has("TARNIVO.DAT"));
  EXPECT_FALSE(ed.Has("TEMP"));
  EXPECT_TRUE(ed.Has("BLOCKS"));
}

// The files are put in place before Start, as an earlier session would have left them, and Quit
// has to clear them all. Of BLOCKS only the contents go: the directory stays and is empty.
TEST(MainForm, QuitRemovesTheWorkFilesAndPaintsTheScreenBlank) {
  EditorFixture ed;
  ed.Loaded({{"MAIN", "PROC\r\n"}, {"~One", "SUB One()\r\nEND SUB\r\n"}});
  ed.Put("BLOCKS/BLOCK.0", "x\r\n");
  ed.Put("TARNRUN.BAT", "@echo off\r\n");
  ed.Start();
  EXPECT_TRUE(ed.state().form->FindMenu("zrcRunPPE")->Enabled());
  EXPECT_TRUE(ed.Quit());
  for (const char* gone : {"TARNIVO.DAT", "SUBMAP.DAT", "MODLIST.DAT", "TEMP"}) EXPECT_FALSE(ed.Has(gone)) << gone;
  EXPECT_TRUE(ed.Has("BLOCKS"));
  EXPECT_TRUE(ed.FilesIn("BLOCKS").empty());
  // All 25 by 80 cells must hold character 255, which looks blank in the PC character set, in
  // light green on black. The assertions stop at the first wrong cell instead of reporting up to
  // 2000 of them.
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const forms::Cell cell = ed.driver().At(row, col);
      ASSERT_EQ(cell.ch, 255) << row << "," << col;
      ASSERT_EQ(cell.attr, 0x0A) << row << "," << col;
    }
  }
}

// Cancel must leave both the work files and the edited text as they were; No gives up the edit and
// lets the clean-up go on. The file checks are the exact reverse of whether Quit went through.
TEST(MainForm, QuitAsksAboutUnsavedWorkAndCancelKeepsEverything) {
  struct Case {
    const char* name;
    int answer;
    bool quits;
  };
  const Case cases[] = {{"cancel", forms::box::kAnswerCancel, false}, {"no", forms::box::kAnswerNo, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    ed.Loaded({{"MAIN", "PROC\r\n"}});
    ed.Start();
    // Inserted at the caret, which stands at the start of the text, so "PROC" becomes "typed
    // PROC". This edit is what makes Quit ask.
    ed.Get<forms::TextBox>("Text1").SetSelText("typed ");
    ed.driver().ExpectMessage("TARNIVO", "      Save, before Quitting?", forms::box::kYesNoCancel, c.answer);
    EXPECT_EQ(ed.Quit(), c.quits);
    EXPECT_EQ(ed.Has("TARNIVO.DAT"), !c.quits);
    EXPECT_EQ(ed.Has("TEMP/MAIN.MOD"), !c.quits);
    if (!c.quits) {
      EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "typed PROC");
    }
  }
}

}  // namespace
