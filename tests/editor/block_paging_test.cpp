// Block paging in the editor: storing and loading items through the lists, window moves by the
// edit box's keys, Goto Block, the capacity question, a missing item file and failed stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "platform/filesystem/dos_file_system.h"
#include "platform/machine/program_exit.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/key_codes.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace bios_key = forms::bios_key;
namespace bios_flags = forms::bios_flags;

// Lines of 60 characters ("aaa...", "bbb...", ...) with CR LF: 67 of them pass 4096 characters,
// so an item of 670 lines is ten blocks of 4154 bytes.
std::string Lines(int count, int width = 60, int first = 0) {
  // Each line is width + 2 bytes long and its letter depends on its number alone, so a test can
  // tell from a line's letter which line of the item it has in hand. The letters repeat every 26
  // lines; first lets a caller begin in the middle of the series.
  std::string text;
  for (int i = first; i < first + count; ++i) text += std::string(static_cast<size_t>(width), static_cast<char>('a' + i % 26)) + "\r\n";
  return text;
}
// 67 lines of 60 + 2 bytes. After 66 lines a block has 4092 bytes, still under 4096, so the 67th
// line goes in and closes it at 4154. Block n of such an item therefore begins at byte n * 4154,
// which the expected texts below rely on.
constexpr int kBlockBytes = 4154;

// The line of the edit box's text that the caret stands on.
std::string CaretLine(const forms::TextBox& box) {
  // Searches back from the character before the caret, so a caret right behind a line feed counts
  // as standing on the new line.
  const std::string& t = box.Text();
  const size_t at = static_cast<size_t>(box.SelStart());
  // Position 0 is taken apart because at - 1 would wrap round to the largest size_t and the search
  // would begin at the end of the text.
  const size_t nl = at == 0 ? std::string::npos : t.rfind('\n', at - 1);
  const size_t start = nl == std::string::npos ? 0 : nl + 1;
  // The window's last line has no CR behind it. find then gives npos, and substr cuts the huge
  // length down to what is left of the text.
  return t.substr(start, t.find('\r', start) - start);
}
// Three short lines, so one block. The tests expect it in TEMP/DOIT.SUB and, as the current work
// item, under the name "   DOIT".
const std::string kSub = "SUB DOIT()\r\n  PRINTLN \"HI\"\r\nEND SUB\r\n";

// Drives the whole editor through its controls and compares three places: the edit box, the
// editor's state and the item files in TEMP. An item is stored when another choice is made in
// List2, so most tests edit, choose, and then read the file.
class BlockPaging : public ::testing::Test {
 protected:
  // List2 then has the module at index 0 and DOIT at index 1, the numbers that Choose takes. Tests
  // that need other items or a scripted answer during the start call Loaded and Start themselves.
  void StartWith(const std::string& module_text) {
    ed.Loaded({{"MAIN", module_text}, {"~DOIT", kSub}});
    ed.Start();
  }
  editor::EditorState& s() { return ed.state(); }
  forms::TextBox& Text1() { return ed.Get<forms::TextBox>("Text1"); }
  forms::ListBox& List2() { return ed.Get<forms::ListBox>("List2"); }
  std::string Label8() { return ed.Get<forms::Control>("Label8").Caption(); }
  // The index alone is not enough: the driver has to run before the store and the load can be
  // checked.
  void Choose(int index) {
    List2().SetListIndex(index);
    ed.driver().Run();
  }
  // Puts the caret on the window's last line.
  void CaretToLastLine() { Text1().SetSelStart(static_cast<int32_t>(Text1().Text().size())); }

  EditorFixture ed;
};

TEST_F(BlockPaging, ChoosingAnotherItemStoresTheEditedOneAndLoadsTheChosen) {
  const std::string module = Lines(670);
  StartWith(module);
  ASSERT_EQ(s().BlockCount, 10);
  EXPECT_EQ(s().WindowBlocks, 3);
  // Three blocks are 12462 bytes, but the edit box shows 12460: the CR LF after the window's last
  // line is left out on loading and must come back on storing.
  EXPECT_EQ(Text1().Text(), module.substr(0, 3 * kBlockBytes - 2));
  Text1().SetSelText("typed ");
  Choose(1);
  // The file has the whole item, not just the three blocks of the window, and the left out line
  // end is there again.
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "typed " + module);
  EXPECT_EQ(Text1().Text(), kSub.substr(0, kSub.size() - 2));
  EXPECT_EQ(s().CurrentWorkItem, "   DOIT");
  EXPECT_EQ(s().WindowBlocks, 1);
  // A subroutine of one block is held in memory, not written to a block file.
  EXPECT_TRUE(ed.FilesIn("BLOCKS").empty());
  // Back again, unchanged: both pieces keep their bytes.
  Choose(0);
  // Choosing DOIT a second time stores MAIN once more. "typed " must still be there exactly once,
  // and kSub must have its last CR LF, which the edit box never showed.
  Choose(1);
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "typed " + module);
  EXPECT_EQ(ed.Get("TEMP/DOIT.SUB"), kSub);
}

// Items held in memory leave BLOCKS\ empty, so moving between them does not empty it again;
// the blocks of a long item between them go as soon as the next item is loaded.
TEST_F(BlockPaging, BlocksOfALongItemGoWhenAnItemOfOneBlockFollows) {
  // The module and DOIT take one block each and BIG takes several, so the choices below go from
  // held to long, long to held and held to held.
  const std::string big = "SUB BIG()\r\n" + Lines(670) + "END SUB\r\n";
  ed.Loaded({{"MAIN", "short module\r\n"}, {"~BIG", big}, {"~DOIT", kSub}});
  ed.Start();
  Text1().SetSelText("main ");
  Choose(1);
  EXPECT_FALSE(ed.FilesIn("BLOCKS").empty());
  Text1().SetSelText("big ");
  Choose(2);
  EXPECT_TRUE(ed.FilesIn("BLOCKS").empty());
  Text1().SetSelText("doit ");
  // From DOIT to MAIN and back to DOIT, both held in memory: no block file may appear on the way.
  Choose(0);
  Choose(2);
  EXPECT_TRUE(ed.FilesIn("BLOCKS").empty());
  Choose(1);
  EXPECT_FALSE(ed.FilesIn("BLOCKS").empty());
  // "big " and "SUB BIG()" are 4 + 9 = 13 characters. The edit made before BIG's blocks were
  // removed has come back from its item file.
  EXPECT_EQ(Text1().Text().substr(0, 13), "big SUB BIG()");
  Choose(0);
  EXPECT_TRUE(ed.FilesIn("BLOCKS").empty());
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "main short module\r\n");
  EXPECT_EQ(ed.Get("TEMP/BIG.SUB"), "big " + big);
  EXPECT_EQ(ed.Get("TEMP/DOIT.SUB"), "doit " + kSub);
}

TEST_F(BlockPaging, AnEmptiedWindowOfThreeIsStoredAndTheRestOfTheItemKept) {
  const std::string module = Lines(670);
  StartWith(module);
  // Empties blocks 0 to 2 only; blocks 3 to 9 are not in the edit box and must survive.
  Text1().SetText("");
  Choose(1);
  // The file now begins at byte 12462 of the old text, without a blank line where the window was.
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), module.substr(3 * kBlockBytes));
}

// Differs from a window of three: when the item has no other block, an empty edit box does not
// replace the stored text, so the file stays as it was.
TEST_F(BlockPaging, AnEmptiedOneBlockItemKeepsItsLastStoredText) {
  StartWith("short module\r\n");
  Text1().SetText("");
  Choose(1);
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "short module\r\n");
}

TEST_F(BlockPaging, LoadingAnItemKeepsTheSaveState) {
  StartWith("");  // an empty module text: nothing is stored when another item is chosen
  ASSERT_EQ(s().SaveState, "OK");
  Choose(1);
  EXPECT_EQ(Text1().Text(), kSub.substr(0, kSub.size() - 2));
  EXPECT_EQ(s().SaveState, "OK");
  Text1().SetSelText("x");
  Choose(0);
  // Loading DOIT left the state at "OK"; after an edit it is empty, and the load of MAIN that
  // follows must not set it back.
  EXPECT_EQ(s().SaveState, "");
  EXPECT_EQ(ed.Get("TEMP/DOIT.SUB"), "x" + kSub);
}

TEST_F(BlockPaging, WindowMovesByTheEditBoxKeys) {
  const std::string module = Lines(670);
  struct Case {
    const char* name;
    int16_t from;  // window start before the key
    // The downward keys are tried from the end of the text and the upward ones from position 0,
    // the places where the caret can go no further inside the window.
    bool caret_at_end;
    uint16_t key;
    uint8_t flags;
    int16_t to;
    std::string caret_line;  // the line the caret ends on
    size_t error_cues;
  } cases[] = {
      {"Down on the last line", 0, true, bios_key::kDown, 0, 1, std::string(60, 'a' + 201 % 26), 0},
      // PgDn's own page move follows, then the stuffed Up: 17 lines into block 5.
      {"PgDn on the last line", 2, true, bios_key::kPageDown, 0, 3, std::string(60, 'a' + 352 % 26), 0},
      {"Up on the first line", 3, false, bios_key::kUp, 0, 2, std::string(60, 'a' + 200 % 26), 0},
      {"Ctrl+End on the last line", 1, true, bios_key::kCtrlEnd, bios_flags::kCtrl, 7, std::string(60, 'a' + 669 % 26), 0},
      {"Ctrl+Home on the first line", 5, false, bios_key::kCtrlHome, bios_flags::kCtrl, 0, std::string(60, 'a'), 0},
      {"Up on the first window", 0, false, bios_key::kUp, 0, 0, std::string(60, 'a'), 1},
      {"Down on the last window", 7, true, bios_key::kDown, 0, 7, std::string(60, 'a' + 669 % 26), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture fresh;
    fresh.Loaded({{"MAIN", module}, {"~DOIT", kSub}});
    fresh.Start();
    editor::EditorState& st = fresh.state();
    auto& text1 = fresh.Get<forms::TextBox>("Text1");
    // Sets the start directly and loads from it, so each case begins at its own window without
    // depending on the keys it is about to test.
    st.WindowStart = c.from;
    editor::ClampWindowAndLoad(st);
    text1.SetSelStart(c.caret_at_end ? static_cast<int32_t>(text1.Text().size()) : 0);
    // Only the difference counts, so cues given before the key was pressed do not disturb the
    // case.
    const size_t cues = fresh.ErrorCues();
    fresh.driver().Press(c.key, c.flags);
    EXPECT_EQ(st.WindowStart, c.to);
    EXPECT_EQ(text1.Text(), module.substr(static_cast<size_t>(c.to) * kBlockBytes, 3 * kBlockBytes - 2));
    EXPECT_EQ(CaretLine(text1), c.caret_line);
    EXPECT_EQ(fresh.ErrorCues() - cues, c.error_cues);
  }
}

TEST_F(BlockPaging, TextTypedInOneWindowTravelsWithThePagingIntoTheItem) {
  const std::string module = Lines(670);
  StartWith(module);
  // The new line is typed behind the window's last line, where the edit box has no line end. The
  // write-back has to close it with CR LF or it would run into the first line of block 3.
  CaretToLastLine();
  ed.driver().Press(bios_key::kEnter);
  ed.driver().Type("added at the end of window 0");
  ed.driver().Run();
  ed.driver().Press(bios_key::kDown);  // the caret is on the added line, the window's last
  ASSERT_EQ(s().WindowStart, 1);
  CaretToLastLine();
  ed.driver().Press(bios_key::kCtrlEnd, bios_flags::kCtrl);
  ASSERT_EQ(s().WindowStart, 7);
  CaretToLastLine();
  ed.driver().Press(bios_key::kEnter);
  ed.driver().Type("last");
  ed.driver().Run();
  // Ctrl+Home moves the window from the first line, so the caret has to be taken there after
  // typing at the end.
  Text1().SetSelStart(0);
  ed.driver().Press(bios_key::kCtrlHome, bios_flags::kCtrl);
  EXPECT_EQ(s().WindowStart, 0);
  Choose(1);
  // The first 12462 bytes include the line end that the window left out, so the added line starts
  // on its own. What was typed in window 0 stays in front of block 3, and "last" follows the old
  // end of the item.
  const std::string expected = module.substr(0, 3 * kBlockBytes) + "added at the end of window 0\r\n" +
                               module.substr(3 * kBlockBytes) + "last\r\n";
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), expected);
}

TEST_F(BlockPaging, GotoBlockAsksForTheBlockAndShowsItsWindow) {
  const std::string module = Lines(670);
  struct Case {
    // The numbers offered are window starts, 0 to 10 - 3 = 7. Larger replies are brought down to
    // 7, even "1e9", which does not fit an int16_t. An empty reply and "x" leave the window at 0.
    const char* reply;
    int16_t window_start;
    int32_t caret;  // in blocks' lengths: -1 for just inside block 9, -2 for block 8
  } cases[] = {
      {"12", 7, 0}, {"1000", 7, 0}, {"9", 7, -1}, {"8", 7, -2}, {"3", 3, 0}, {"", 0, 0}, {"1e9", 7, 0}, {"x", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EditorFixture fresh;
    fresh.Loaded({{"MAIN", module}, {"~DOIT", kSub}});
    fresh.Start();
    fresh.driver().ExpectInput("TARNIVO", "Select a Block to Goto by its number.\rChoose:  0 - 7", c.reply);
    editor::lblGotoBlock_Click(fresh.state());
    fresh.driver().Run();
    EXPECT_EQ(fresh.state().WindowStart, c.window_start);
    EXPECT_EQ(fresh.state().HelpTopic, "CHANGING BLOCK SETS");
    // Blocks 8 and 9 cannot begin a window of three, so window 7 is shown and the caret goes into
    // the block asked for: 4154 + 1 = 4155 for block 8 and 2 * 4154 + 1 = 8309 for block 9.
    const int32_t caret = c.caret == -1 ? 2 * kBlockBytes + 1 : c.caret == -2 ? kBlockBytes + 1 : 0;
    EXPECT_EQ(fresh.Get<forms::TextBox>("Text1").SelStart(), caret);
  }
}

TEST_F(BlockPaging, GotoBlockWithFewerThanFourBlocksSoundsTheErrorCue) {
  // 201 lines are 3 * 67, three full blocks. One window shows them all, so there is nowhere to go.
  StartWith(Lines(201));
  ASSERT_EQ(s().BlockCount, 3);
  const size_t cues = ed.ErrorCues();
  editor::GotoBlock(s());
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  // The question must not appear at all, as no reply could move the window.
  EXPECT_TRUE(ed.driver().boxes().empty());
}

TEST_F(BlockPaging, AMissingItemFileSoundsTheErrorCueAndKeepsTheItemInTheEditBox) {
  const std::string module = Lines(670);
  StartWith(module);
  // The file goes after the start, so List2 still offers an item that can no longer be loaded.
  std::filesystem::remove(ed.dir.path() + "/ED/TEMP/DOIT.SUB");
  Text1().SetSelText("kept ");
  const size_t cues = ed.ErrorCues();
  Choose(1);
  EXPECT_EQ(ed.ErrorCues(), cues + 1);
  // The module goes by MAIN.TPS as the work item, while its text is kept in TEMP/MAIN.MOD.
  EXPECT_EQ(s().CurrentWorkItem, "MAIN.TPS");
  EXPECT_EQ(Text1().Text().substr(0, 8), "kept aaa");
  // The count still belongs to MAIN. If the failed load had changed it, the next store could leave
  // out part of the item.
  EXPECT_EQ(s().WindowBlocks, 3);
  // A later store writes the text under its own name, with all of its blocks.
  Choose(0);
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "kept " + module);
  // Neither the failed load nor the store after it may create the missing item's file.
  EXPECT_FALSE(ed.Has("TEMP/DOIT.SUB"));
}

// The same with an item held in memory, stored first when it was edited.
TEST_F(BlockPaging, AMissingItemFileKeepsAnItemOfOneBlockInTheEditBox) {
  // An empty string leaves the item unedited; "kept " makes the store before the failed load write
  // the file.
  for (const char* typed : {"", "kept "}) {
    SCOPED_TRACE(typed);
    EditorFixture fresh;
    fresh.Loaded({{"MAIN", "short module\r\n"}, {"~DOIT", kSub}});
    fresh.Start();
    std::filesystem::remove(fresh.dir.path() + "/ED/TEMP/DOIT.SUB");
    auto& text1 = fresh.Get<forms::TextBox>("Text1");
    text1.SetSelText(typed);
    const size_t cues = fresh.ErrorCues();
    fresh.Get<forms::ListBox>("List2").SetListIndex(1);
    fresh.driver().Run();
    EXPECT_EQ(fresh.ErrorCues(), cues + 1);
    EXPECT_EQ(fresh.state().CurrentWorkItem, "MAIN.TPS");
    EXPECT_EQ(text1.Text(), std::string(typed) + "short module");
    // The edit is already in the file here: the store comes before the load and is not undone when
    // the load fails.
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), std::string(typed) + "short module\r\n");
    // Edits once more after the failure, to show that the item in the edit box can still be
    // changed and stored.
    text1.SetSelStart(0);
    text1.SetSelText("more ");
    fresh.Get<forms::ListBox>("List2").SetListIndex(0);
    fresh.driver().Run();
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), std::string("more ") + typed + "short module\r\n");
    EXPECT_TRUE(fresh.FilesIn("BLOCKS").empty());
  }
}

TEST_F(BlockPaging, AnItemOfOneBlockIsWrittenBackOnlyWhenTheStoreChangesItsFile) {
  // With no room on the disk, a store that writes fails and says so; one that has nothing to
  // write does not write.
  struct Case {
    const char* name;
    std::string module;
    const char* typed;
    // In the third case nothing is typed, yet the store has to write: the item is held with CR LF
    // line ends and a closed last line, which differs from the bytes in its file.
    std::string stored;  // the item file once stored; empty: not written
  } cases[] = {
      {"unchanged", "short module\r\n", "", ""},
      {"edited", "short module\r\n", "edit ", "edit short module\r\n"},
      {"unchanged, its line ends made CR LF", "short\nmodule", "", "short\r\nmodule\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture fresh;
    fresh.Loaded({{"MAIN", c.module}, {"~DOIT", kSub}});
    fresh.Start();
    fresh.Get<forms::TextBox>("Text1").SetSelText(c.typed);
    const bool writes = !c.stored.empty();
    fresh.machine().files().faults(2).quota_free_bytes = 0;
    fresh.Get<forms::ListBox>("List2").SetListIndex(1);
    fresh.driver().Run();
    EXPECT_EQ(fresh.Get<forms::Control>("Label8").Caption(),
              writes ? "Could not store MAIN.MOD; its file is unchanged." : "");
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), c.module);
    // A failed store also stops the move, since loading DOIT would lose the only copy of the edit.
    EXPECT_EQ(fresh.state().CurrentWorkItem, writes ? "MAIN.TPS" : "   DOIT");
    fresh.machine().files().faults(2).quota_free_bytes.reset();
    // Where the store failed, the same choice is made again, now with room. Where nothing had to
    // be written DOIT is already loaded, so MAIN is chosen and DOIT is the item being left.
    fresh.Get<forms::ListBox>("List2").SetListIndex(writes ? 1 : 0);
    fresh.driver().Run();
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), writes ? c.stored : c.module);
    EXPECT_EQ(fresh.Get("TEMP/DOIT.SUB"), kSub);
  }
}

TEST_F(BlockPaging, AFailedWriteSaysSoAndKeepsTheItemFileTheEditBoxAndItsBlocks) {
  const std::string module = Lines(670);
  struct Case {
    const char* name;
    // The edited window is 12460 + 5 + 2 = 12467 bytes and the whole item 41545, so 30000 bytes
    // get past the first step but cannot take a full copy of the item.
    uint64_t free_bytes;
    std::string message;
  } cases[] = {
      {"the window's blocks cannot be written", 0, "Could not write the edit box into BLOCKS\\."},
      // Room for the window's blocks, not for the item's scratch file.
      {"the item file cannot be replaced", 30000, "Could not store MAIN.MOD; its file is unchanged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture fresh;
    fresh.Loaded({{"MAIN", module}, {"~DOIT", kSub}});
    fresh.Start();
    auto& text1 = fresh.Get<forms::TextBox>("Text1");
    text1.SetSelText("edit ");
    const size_t cues = fresh.ErrorCues();
    fresh.machine().files().faults(2).quota_free_bytes = c.free_bytes;
    fresh.Get<forms::ListBox>("List2").SetListIndex(1);
    fresh.driver().Run();
    EXPECT_EQ(fresh.Get<forms::Control>("Label8").Caption(), c.message);
    EXPECT_EQ(fresh.ErrorCues(), cues + 1);
    // The old file must be complete, not cut short: the new text may replace it only once all of
    // it has been written.
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), module);
    EXPECT_EQ(fresh.state().CurrentWorkItem, "MAIN.TPS");
    EXPECT_EQ(text1.Text().substr(0, 8), "edit aaa");
    fresh.machine().files().faults(2).quota_free_bytes.reset();
    fresh.Get<forms::ListBox>("List2").SetListIndex(1);
    fresh.driver().Run();
    // In the second case the blocks may already hold the edit from the first try, so this also
    // shows that "edit " does not go in twice.
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), "edit " + module);
    EXPECT_EQ(fresh.state().CurrentWorkItem, "   DOIT");
  }
}

TEST_F(BlockPaging, TheCapacityQuestionKeepsTheWholeItem) {
  // Lines of 4097 characters close a block each: 1003 lines pass the 1000 blocks.
  const std::string big = Lines(1003, 4097);
  const std::string question =
      "   You have reached the capacity allowed for a unit item.\r\n"
      "OK loads the current parsed text,  CANCEL quits the program.";
  struct Case {
    const char* name;
    int answer;
    // OK stops the division at 1001 blocks and leaves two lines undivided. Cancel followed by
    // Cancel at the quit question goes on to the end, with 1003 blocks.
    int16_t blocks;
  } cases[] = {{"OK", forms::box::kAnswerOk, 1001}, {"Cancel, then Cancel at the quit question", forms::box::kAnswerCancel, 1003}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture fresh;
    fresh.Loaded({{"MAIN", big}, {"~DOIT", kSub}});
    // The question comes up while the start loads the module, so its answers have to be scripted
    // before the start runs.
    fresh.Start([&](forms::FormsTestDriver& driver) {
      driver.ExpectMessage("TARNIVO", question, forms::box::kOkCancel, c.answer);
      if (c.answer == forms::box::kAnswerCancel) {
        driver.ExpectMessage("TARNIVO", "      Save, before Quitting?", forms::box::kYesNoCancel,
                             forms::box::kAnswerCancel);
      }
    });
    EXPECT_EQ(fresh.state().BlockCount, c.blocks);
    fresh.Get<forms::ListBox>("List2").SetListIndex(1);
    fresh.driver().Run();
    // With OK the last two lines are in none of the blocks, yet the store must put them back, or
    // choosing another item would shorten the file.
    EXPECT_EQ(fresh.Get("TEMP/MAIN.MOD"), big);
  }
}

TEST_F(BlockPaging, CancelAtTheCapacityQuestionQuitsWithoutStoringTheHalfDividedItem) {
  const std::string big = Lines(1003, 4097);
  ed.Loaded({{"MAIN", big}, {"~DOIT", kSub}});
  // Answering No leaves the editor in the middle of the load; the exit reaches the test as an
  // exception thrown out of Start.
  EXPECT_THROW(ed.Start([](forms::FormsTestDriver& driver) {
    driver.ExpectMessage("TARNIVO",
                         "   You have reached the capacity allowed for a unit item.\r\n"
                         "OK loads the current parsed text,  CANCEL quits the program.",
                         forms::box::kOkCancel, forms::box::kAnswerCancel);
    driver.ExpectMessage("TARNIVO", "      Save, before Quitting?", forms::box::kYesNoCancel, forms::box::kAnswerNo);
  }), platform::ProgramExit);
  // The blocks made before the question must go too, and TEMP with its item files.
  EXPECT_TRUE(ed.FilesIn("BLOCKS").empty());
  EXPECT_FALSE(ed.Has("TEMP"));
}

}  // namespace
