// The module and subroutine lists, their clicks, the captions and the attributes message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/workspace_lists.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/key_codes.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/menu.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
using testing_support::ListFile;

// Copies the entries out by index, from 0 up to ListCount, so that a test can compare a whole
// list, with its order and length, in one expectation.
std::vector<std::string> Items(forms::ListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// Order carries the ownership here: a name with a leading ~ is a subroutine of the nearest module
// above it. MAIN therefore owns Alpha, Empty and Beta, and SECOND owns Gamma. Empty has no text on
// purpose, to show that such a piece is left out of List2. Several tests share this data, so a
// moved or added piece changes what they expect.
const std::vector<testing_support::Piece> kTwoModules = {
    {"MAIN", "PROC MAIN\r\n"},
    {"~Alpha", "SUB Alpha()\r\nEND SUB\r\n"},
    {"~Empty", ""},
    {"~Beta", "SUB Beta()\r\nEND SUB\r\n"},
    {"SECOND", "X = 2\r\n"},
    {"~Gamma", "SUB Gamma()\r\nEND SUB\r\n"},
};

TEST(WorkspaceLists, StartListsTheModulesAndTheFirstModulesSubroutinesWithPieces) {
  EditorFixture ed;
  // The path has 36 characters, and the menu caption checked below keeps only the first 17 of
  // them, "C:\WORK\A_VERY_LO", between the brackets. A short path would not show the cut.
  ed.Loaded(kTwoModules, "C:\\WORK\\A_VERY_LONG_PROJECT_NAME.PRJ");
  ed.Start();
  EXPECT_EQ(Items(ed.Get<forms::ListBox>("List1")), (std::vector<std::string>{"MAIN.TPS", "SECOND.TPS"}));
  // An empty piece is not listed; the second module's subroutines wait for its click.
  EXPECT_EQ(Items(ed.Get<forms::ListBox>("List2")), (std::vector<std::string>{"MAIN.TPS", "   Alpha", "   Beta"}));
  // The piece is stored as "PROC MAIN" with CR LF after it; the text box is expected without that
  // last line end.
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "PROC MAIN");
  EXPECT_EQ(ed.state().CurrentWorkItem, "MAIN.TPS");
  EXPECT_EQ(ed.Get<forms::Control>("Label2").Caption(), "Active Modules");
  EXPECT_EQ(ed.state().form->FindMenu("zenuActiveAttributes")->Caption(), "&[ C:\\WORK\\A_VERY_LO ]");
}

TEST(WorkspaceLists, ClickingAModuleListsItsSubroutinesAndLoadsIt) {
  EditorFixture ed;
  ed.Loaded(kTwoModules);
  ed.Start();
  // Choosing an entry from code has the effect of a click: the checks that follow need List2
  // refilled and the text loaded by this call alone.
  ed.Get<forms::ListBox>("List1").SetListIndex(1);
  EXPECT_EQ(Items(ed.Get<forms::ListBox>("List2")), (std::vector<std::string>{"SECOND.TPS", "   Gamma"}));
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "X = 2");
  // Entry 0 of List2 is the module itself, so entry 1 is its first subroutine.
  ed.Get<forms::ListBox>("List2").SetListIndex(1);
  // Only the line end after the last line is dropped; the CR LF inside the text stays.
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "SUB Gamma()\r\nEND SUB");
  // The work item keeps the three spaces that indent a subroutine in the list, so code that
  // compares or looks up this value has to allow for them.
  EXPECT_EQ(ed.state().CurrentWorkItem, "   Gamma");
  EXPECT_EQ(ed.Get<forms::Control>("Label2").Caption(), "Active Sub");
  EXPECT_EQ(ed.state().HelpTopic, "ACTIVE SUBROUTINE LIST BOX");
  // Back to the first module: the scan ends at the next module line.
  ed.Get<forms::ListBox>("List1").SetListIndex(0);
  // Gamma must be gone again, which shows that List2 is rebuilt on each click and not added to.
  EXPECT_EQ(Items(ed.Get<forms::ListBox>("List2")), (std::vector<std::string>{"MAIN.TPS", "   Alpha", "   Beta"}));
}

TEST(WorkspaceLists, TheFirstClickIntoTheModuleListLoadsTheModuleClicked) {
  EditorFixture ed;
  ed.Loaded(kTwoModules);
  ed.Start();
  ed.driver().Run();
  const forms::Rect list = ed.Get<forms::ListBox>("List1").ScreenRect();
  // The border takes the row at list.top, so the first entry is at top + 1 and the second at top +
  // 2.
  ed.driver().Click(list.top + 2, list.left + 3);  // the second entry, inside the border
  ed.driver().Run();
  EXPECT_EQ(ed.Get<forms::ListBox>("List1").ListIndex(), 1);
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "X = 2");
  // Tab into the list with nothing chosen: the stuffed keys choose the first entry.
  EditorFixture keys;
  // A second editor is needed because the click above has already chosen an entry in the first
  // one, and this half starts with nothing chosen.
  keys.Loaded(kTwoModules);
  keys.Start();
  keys.driver().Run();
  keys.driver().Press(forms::bios_key::kTab);
  EXPECT_EQ(keys.Get<forms::ListBox>("List1").ListIndex(), 0);
  EXPECT_EQ(keys.Get<forms::TextBox>("Text1").Text(), "PROC MAIN");
}

TEST(WorkspaceLists, ClickingTheOnlyEntryLoadsNothing) {
  EditorFixture ed;
  // ONLY.TXT has no subroutine after it, so a click on it in List1 leaves List2 with a single
  // entry.
  ed.Loaded({{"MAIN", "PROC\r\n"}, {"~Alpha", "SUB Alpha()\r\nEND SUB\r\n"}, {"ONLY.TXT", "text\r\n"}});
  ed.Start();
  ed.Get<forms::ListBox>("List1").SetListIndex(1);
  // This text differs from what the file holds, so a reload by the next click would overwrite it
  // and be noticed.
  ed.Get<forms::TextBox>("Text1").SetText("edited");
  ed.Get<forms::ListBox>("List2").SetListIndex(0);  // the only entry of the text file
  EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "edited");
}

// With a single line in SUBMAP.DAT there is one module and no subroutine. The second case gives
// the start item with a directory and in mixed case, and the list must still show plain MAIN.TPS.
TEST(WorkspaceLists, SubMapOfOneLineListsTheStartItemAsABareUpperCaseName) {
  struct Case {
    const char* name;
    const char* start_item;
    const char* listed;
  };
  const Case cases[] = {
      {"bare", "MAIN.TPS", "MAIN.TPS"},
      {"with directory and case", "c:\\work\\Main.tps", "MAIN.TPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    ed.Put("SUBMAP.DAT", ListFile({"MAIN.TPS"}));
    ed.Put("TEMP/MAIN.MOD", "PROC\r\n");
    // The state file has ten lines, and the start item is the third. The cases vary that line
    // alone.
    ed.Put("TARNIVO.DAT", ListFile({"C:\\ED\\", "NONE", c.start_item, "1", "6", " ", " ", " ", " ", " "}));
    ed.Start();
    EXPECT_EQ(Items(ed.Get<forms::ListBox>("List1")), std::vector<std::string>{c.listed});
    EXPECT_EQ(ed.Get<forms::TextBox>("Text1").Text(), "PROC");
    EXPECT_EQ(ed.Get<forms::Control>("Label2").Caption(), "Active Module");
  }
}

// The two lists treat the empty line differently. For List2 it ends the scan of MAIN.TPS, so
// ~Alpha behind it is not shown. For List1 the scan goes on and finds SECOND.TPS, while neither
// the empty line nor the line of three blanks becomes an entry.
TEST(WorkspaceLists, AnEmptyLineAfterTheFirstModuleHidesItsSubroutinesAndIsNeverListed) {
  EditorFixture ed;
  ed.Put("SUBMAP.DAT", ListFile({"MAIN.TPS", "", "~Alpha", "SECOND.TPS", "   "}));
  ed.Put("TEMP/MAIN.MOD", "PROC\r\n");
  // Alpha gets real text, so its absence from List2 comes from the empty line and not from the
  // rule that leaves out empty pieces.
  ed.Put("TEMP/Alpha.SUB", "SUB Alpha()\r\nEND SUB\r\n");
  ed.Put("TARNIVO.DAT", ListFile({"C:\\ED\\", "NONE", "MAIN.TPS", "3", "9", " ", " ", " ", " ", " "}));
  ed.Start();
  EXPECT_EQ(Items(ed.Get<forms::ListBox>("List1")), (std::vector<std::string>{"MAIN.TPS", "SECOND.TPS"}));
  EXPECT_EQ(Items(ed.Get<forms::ListBox>("List2")), std::vector<std::string>{"MAIN.TPS"});
}

TEST(WorkspaceLists, ShortStateFileReadsPaddedWithTheDefaultLines) {
  EditorFixture ed;
  ed.Put("TARNIVO.DAT", "C:\\ED\\\r\nNONE\r\nMAIN.TPS");  // three lines, the last without CR
  ed.Put("SUBMAP.DAT", ListFile({"MAIN.TPS", "~Alpha"}));
  ed.Put("TEMP/MAIN.MOD", "PROC\r\n");
  ed.Start();
  // Three lines were written, yet ten must be there after start-up, so code may read a later state
  // line without checking how long the file was.
  ASSERT_EQ(ed.state().StateData.size(), 10u);
  EXPECT_EQ(ed.state().StateLine(3), "MAIN.TPS");
  EXPECT_EQ(ed.state().StateLine(4), "0");
  // With NONE as the project, the caption shows the start item and the word Startup instead of a
  // project path.
  EXPECT_EQ(ed.state().form->FindMenu("zenuActiveAttributes")->Caption(), "&[ MAIN.TPS Startup ]");
}

TEST(WorkspaceLists, CaptionsFollowTheListsAndTheStartItem) {
  struct Case {
    const char* name;
    int list2_entries;  // entries of List2 after the click: module plus subroutines
    int chosen;
    const char* caption;
  };
  const Case cases[] = {
      {"module only", 1, 0, "Active Module"},
      {"one sub, module chosen", 2, 0, "Active Module"},
      {"one sub chosen", 2, 1, "Active Sub"},
      {"two subs chosen", 3, 2, "Active Subs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    std::vector<testing_support::Piece> pieces = {{"MAIN", "PROC\r\n"}};
    // The module takes the first entry, so the loop starts at 1: list2_entries of 3 adds ~S1 and
    // ~S2, and a value of 1 adds nothing.
    for (int i = 1; i < c.list2_entries; ++i) pieces.push_back({"~S" + std::to_string(i), "SUB S()\r\nEND SUB\r\n"});
    ed.Loaded(pieces);
    ed.Start();
    ed.Get<forms::ListBox>("List2").SetListIndex(c.chosen);
    // The chosen entry decides between Module and Sub, and the number of subroutines decides the
    // plural: entry 2 of 3 gives "Active Subs" although only one is chosen.
    EXPECT_EQ(ed.Get<forms::Control>("Label2").Caption(), c.caption);
  }
}

TEST(WorkspaceLists, AttributesMessageCountsThePieces) {
  struct Case {
    const char* name;
    std::vector<testing_support::Piece> pieces;
    std::string project;
    std::string text;
  };
  // The byte totals are the sums of the piece texts with their line ends: "P" and CR LF make 3,
  // "SUB A()" and CR LF make 9, together 12. The project case has two of each length, 3 + 3 + 9 +
  // 9 = 24. A count of 1 takes the singular, and 0 takes the plural.
  const Case cases[] = {
      {"one of each", {{"MAIN", "P\r\n"}, {"~A", "SUB A()\r\n"}}, "NONE",
       "There are...\r\n1 Module and 1 Subroutine...\r\nThese 2 files, use approximately 12 Bytes.\r\n \r\n"
       "This Information was updated on the last Processing Run."},
      {"project of two", {{"MAIN", "P\r\n"}, {"NOTES.TXT", "n\r\n"}, {"~A", "SUB A()\r\n"}, {"~B", "SUB B()\r\n"}}, "C:\\P.PRJ",
       "The Project file C:\\P.PRJ contains...\r\n2 Modules and 2 Subroutines...\r\nThese 4 files, use approximately 24 Bytes.\r\n \r\n"
       "This Information was updated on the last Processing Run."},
      {"nothing", {}, "NONE",
       "There are...\r\n0 Modules and 0 Subroutines...\r\nYou have not loaded anything yet...\r\n \r\n"
       "This Information was updated on the last Processing Run."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    if (!c.pieces.empty()) ed.Loaded(c.pieces, c.project);
    ed.Start();
    // The expected box has to be scripted before the menu click, because it is answered while
    // on_click runs. The script_done check afterwards proves that the box really came up.
    ed.driver().ExpectMessage("TARNIVO", c.text, 0, forms::box::kAnswerOk);
    ed.state().form->FindMenu("zenuActiveAttributes")->on_click();
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.state().AttrMask, 0);
    EXPECT_EQ(ed.state().HelpTopic, "ATTRIBUTES OF THE PROJECT");
  }
}

}  // namespace
