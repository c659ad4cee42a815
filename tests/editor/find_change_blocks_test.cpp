// Find and Change over the blocks of an item, the subroutines of a module and all modules: hits
// on every block edge are found and changed once, and every item file keeps its text in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/block_paging.h"
#include "editor/find_change.h"
#include "platform/filesystem/dos_file_system.h"
#include "tests/editor/editor_fixture.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"

namespace {

using testing_support::EditorFixture;
namespace box = forms::box;

constexpr int kLinesPerBlock = 67;  // lines of 60 characters and CR LF: a block passes 4096 bytes

// count lines of 60 characters; the last line of each block ends with X, the next begins with X,
// so that "X\r\nX" stands across every block edge.
std::string MarkedItem(int count, char filler = 'a') {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line(60, static_cast<char>(filler + i % 20));
    if (i % kLinesPerBlock == 0 && i > 0) line.front() = 'X';
    if (i % kLinesPerBlock == kLinesPerBlock - 1) line.back() = 'X';
    text += line + "\r\n";
  }
  return text;
}

// Every occurrence from the left, replaced; a piece file's last line end is no text of its own.
std::string PlainReplace(const std::string& file, const std::string& find, const std::string& with) {
  std::string text = file.substr(0, file.size() - 2);
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = text.find(find, at)) != std::string::npos; at = hit + find.size()) {
    out += text.substr(at, hit - at) + with;
  }
  return out + text.substr(at) + "\r\n";
}

std::vector<size_t> PlainHits(const std::string& text, const std::string& find) {
  std::vector<size_t> hits;
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + find.size())) hits.push_back(at);
  return hits;
}

forms::OptionButton& Option(EditorFixture& ed, const char* name) { return ed.Get<forms::OptionButton>(name); }

void RunFromTop(EditorFixture& ed, bool change, const char* scope, const std::string& find,
                const std::string& with = "") {
  if (change) {
    editor::zscChange_Click(ed.state());
  } else {
    editor::zscFind_Click(ed.state());
  }
  ed.driver().Run();
  ASSERT_TRUE(ed.Get<forms::Control>(scope).Enabled());
  Option(ed, scope).SetValue(true);
  Option(ed, "Option10").SetValue(true);
  ed.Get<forms::TextBox>("txtFindText").SetText(find);
  ed.Get<forms::TextBox>("txtChangetoText").SetText(with);
  editor::cmdFindChangeExe_Click(ed.state());
  ed.driver().Run();
}

const std::string kSub = "SUB DOIT()\r\n  PRINTLN \"HI\"\r\nEND SUB\r\n";

// The item shown chosen in the subroutine list, as the Subroutine scope needs.
void StartOnChosenItem(EditorFixture& ed, const std::string& item) {
  ed.Loaded({{"MAIN", item}, {"~DOIT", kSub}});
  ed.Start();
  ed.Get<forms::ListBox>("List2").SetListIndex(0);
  ed.driver().Run();
}

TEST(FindChangeBlocks, ChangeOverEveryBlockEdgeOfTheItem) {
  struct Case {
    const char* name;
    const char* find;
    const char* with;
  } cases[] = {
      {"a hit across every block edge", "X\r\nX", "<>"},
      {"a hit at each block's end and start, made longer", "X", "YY"},
      {"every line end doubled", "\r\n", "\r\n\r\n"},
      {"the hits across the edges removed", "X\r\nX", ""},
  };
  const std::string item = MarkedItem(10 * kLinesPerBlock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    StartOnChosenItem(ed, item);
    ASSERT_EQ(ed.state().BlockCount, 10);
    RunFromTop(ed, true, "Option7", c.find, c.with);
    EXPECT_TRUE(ed.driver().script_done());
    // The search ends with the first entry chosen again, which stores the item.
    EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), PlainReplace(item, c.find, c.with));
    EXPECT_EQ(ed.Get("TEMP/DOIT.SUB"), kSub);
  }
}

TEST(FindChangeBlocks, AHitAcrossTheEndOfAWindowThatAChangeShrankIsChanged) {
  // Lines of L's up to the first line of block lit_blocks, then other lines. Each hit is a line
  // end and a whole line of L's: removing them shrinks every window under one block, and the
  // line end that closes a shrunk window begins a hit with the first line of the next block.
  const std::string lit(60, 'L');
  const std::string find = "\r\n" + lit;
  struct Case {
    const char* name;
    int lit_blocks;
  } cases[] = {
      {"hits up to the first line behind the first window", 3},
      {"hits over four of six blocks", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string item = MarkedItem(6 * kLinesPerBlock);
    for (int i = 0; i <= c.lit_blocks * kLinesPerBlock; ++i) item.replace(static_cast<size_t>(i) * 62, 60, lit);
    EditorFixture ed;
    StartOnChosenItem(ed, item);
    ASSERT_EQ(ed.state().BlockCount, 6);
    RunFromTop(ed, true, "Option7", find, "");
    EXPECT_TRUE(ed.driver().script_done());
    EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), PlainReplace(item, find, ""));
  }
}

TEST(FindChangeBlocks, AChangeWithoutAHitWritesNothing) {
  // No room on the disk: any write-back or store would fail and say so on the message line. One
  // module without subroutines: the search ends on the item's last window, nothing reloaded.
  const std::string item = MarkedItem(10 * kLinesPerBlock);
  EditorFixture ed;
  ed.Loaded({{"MAIN", item}});
  ed.Start();
  ed.machine().files().faults(2).quota_free_bytes = 0;
  ed.driver().ExpectMessage("TARNIVO", "No Matches Found!", box::kOk, box::kAnswerOk);
  RunFromTop(ed, true, "Option8", "NOWHERE", "ELSE");
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.Get<forms::Control>("Label8").Caption(), "");
  EXPECT_EQ(ed.state().WindowStart, 7);
  EXPECT_FALSE(ed.Has("BLOCKS/BLOCK.TMP"));
  ed.machine().files().faults(2).quota_free_bytes.reset();
  EXPECT_EQ(ed.Get("BLOCKS/BLOCK.7"), item.substr(7 * 62 * kLinesPerBlock, 62 * kLinesPerBlock));
  ASSERT_TRUE(editor::StoreAndLoadItem(ed.state()));
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), item);
}

TEST(FindChangeBlocks, ASearchEndingOnALaterWindowKeepsTheItemInOrder) {
  // One module and no subroutine: nothing is reloaded at the end, the last window stays shown.
  EditorFixture ed;
  const std::string item = MarkedItem(8 * kLinesPerBlock);
  ed.Loaded({{"MAIN", item}});
  ed.Start();
  RunFromTop(ed, true, "Option8", "X\r\nX", "<>");
  EXPECT_EQ(ed.state().WindowStart, 5);
  ASSERT_TRUE(editor::StoreAndLoadItem(ed.state()));
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), PlainReplace(item, "X\r\nX", "<>"));
}

TEST(FindChangeBlocks, FindAndF3WalkEveryHitOnceInOrder) {
  struct Case {
    const char* name;
    const char* find;
  } cases[] = {
      {"across the block edges", "X\r\nX"},
      {"one character at the block edges", "X"},
      {"hits right behind each other", "aa"},
  };
  const std::string item = MarkedItem(10 * kLinesPerBlock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    StartOnChosenItem(ed, item);
    std::vector<size_t> found;
    editor::EditorState& s = ed.state();
    auto& text1 = ed.Get<forms::TextBox>("Text1");
    RunFromTop(ed, false, "Option7", c.find);
    while (s.Search.FoundAny == "YES" && found.size() < 10000) {
      // Find changes nothing: each block holds its 67 lines of the item.
      const size_t before = static_cast<size_t>(s.WindowStart) * kLinesPerBlock * 62;
      found.push_back(before + static_cast<size_t>(text1.SelStart()));
      editor::zscRepeatLF_Click(s);
    }
    EXPECT_EQ(found, PlainHits(item.substr(0, item.size() - 2), c.find));
    EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), item);
  }
}

TEST(FindChangeBlocks, GlobalChangeOverModulesWithSubroutinesLargerThanAWindow) {
  EditorFixture ed;
  const std::string big1 = MarkedItem(5 * kLinesPerBlock, 'a');
  const std::string big2 = MarkedItem(7 * kLinesPerBlock, 'f');
  const std::string main_text = "; MAIN X\r\nX\r\n";
  const std::string other_text = "CALL BIG2\r\n";
  ed.Loaded({{"MAIN", main_text}, {"~BIG1", big1}, {"OTHER", other_text}, {"~BIG2", big2}});
  ed.Start();
  RunFromTop(ed, true, "Option9", "X\r\nX", "<>");
  EXPECT_TRUE(ed.driver().script_done());
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), PlainReplace(main_text, "X\r\nX", "<>"));
  EXPECT_EQ(ed.Get("TEMP/BIG1.SUB"), PlainReplace(big1, "X\r\nX", "<>"));
  EXPECT_EQ(ed.Get("TEMP/OTHER.MOD"), other_text);
  EXPECT_EQ(ed.Get("TEMP/BIG2.SUB"), PlainReplace(big2, "X\r\nX", "<>"));
  EXPECT_EQ(ed.Get<forms::ListBox>("List1").ListIndex(), 0);
}

// A Global search walks the piece map as it stood when the search began; once it is over, the
// module list reads the map afresh.
TEST(FindChangeBlocks, AfterAGlobalChangeTheListsReadThePieceMapAgain) {
  EditorFixture ed;
  ed.Loaded({{"MAIN", "CALL DOIT\r\n"}, {"~DOIT", kSub}, {"OTHER", "CALL DOIT\r\n"}});
  ed.Start();
  RunFromTop(ed, true, "Option9", "CALL", "GOSUB");
  EXPECT_EQ(ed.Get("TEMP/MAIN.MOD"), "GOSUB DOIT\r\n");
  EXPECT_EQ(ed.Get("TEMP/OTHER.MOD"), "GOSUB DOIT\r\n");
  ed.Put("TEMP/EXTRA.SUB", "SUB EXTRA()\r\nEND SUB\r\n");
  ed.Put("SUBMAP.DAT", "MAIN.TPS\r\n~DOIT\r\nOTHER.TPS\r\n~EXTRA\r\n\x1A");
  ed.Get<forms::ListBox>("List1").SetListIndex(1);
  ed.driver().Run();
  auto& list2 = ed.Get<forms::ListBox>("List2");
  ASSERT_EQ(list2.ListCount(), 2);
  EXPECT_EQ(list2.List(1), "   EXTRA");
}

TEST(FindChangeBlocks, ModuleScopeMovesOnFromAnUndividedItem) {
  struct Case {
    const char* name;
    const char* find;
    bool found;
  } cases[] = {
      {"the hit in the subroutine is found", "PRINTLN", true},
      {"nothing anywhere is said once", "GAMMA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture ed;
    ed.Loaded({{"MAIN", "; THE MAIN MODULE, WITH NOTHING OF INTEREST\r\nCALL DOIT\r\n"}, {"~DOIT", kSub}});
    ed.Start();
    ed.state().BlockCount = 0;  // as right after a loader run
    if (!c.found) ed.driver().ExpectMessage("TARNIVO", "No Matches Found!", box::kOk, box::kAnswerOk);
    RunFromTop(ed, false, "Option8", c.find);
    EXPECT_TRUE(ed.driver().script_done());
    auto& text1 = ed.Get<forms::TextBox>("Text1");
    EXPECT_EQ(c.found ? text1.SelText() : std::string(), c.found ? c.find : "");
    EXPECT_EQ(ed.state().Search.FoundAny, c.found ? "YES" : "NO");
  }
}

}  // namespace
