// Windows of blocks: loading, collapsing, redistributing, sliding over freed block numbers, and
// storing the blocks back into the item file.
#include <gtest/gtest.h>

#include "editor/block_files.h"
#include "editor/block_store.h"
#include "editor/block_window.h"
#include "tests/editor/block_fixture.h"

namespace editor_testing {
namespace {

// Works below the editor's controls: Divide cuts an item file into blocks, Window reads the blocks
// at WindowStart, Write puts a changed text back and Store joins the blocks into the item file.
// They share the fixture's counts and lengths through Refs(), so a test moves the window by
// setting WindowStart.
class BlockWindow : public BlockFixture {
 protected:
  // An item of ten blocks of 67 lines of 60 characters each (4154 bytes a block: the 67th line
  // takes a block past 4096).
  std::string TenBlocks() { return Lines(670, 60); }
  // Expects the text as Window() gives it, without the last line end, which the write adds. False
  // means that the blocks could not be written.
  bool Write(const std::string& text) { return editor::WriteBlockWindow(lib, Refs(), text); }
  bool Store(const std::string& path) { return editor::StoreBlocksInto(lib, Refs(), path, {}); }
};

TEST_F(BlockWindow, ThreeBlocksJoinWithoutALineEndAfterTheWindowsLastLine) {
  const std::string bytes = TenBlocks();
  ASSERT_TRUE(Divide(Item("MAIN.MOD", bytes)).ok);
  ASSERT_EQ(BlockCount, 10);
  ASSERT_EQ(WindowBlocks, 3);
  const std::string text = Window();
  EXPECT_EQ(text, bytes.substr(0, 3 * 4154 - 2));
  // The window's first two blocks count their line ends, the last one not its last.
  EXPECT_EQ(BlockLength[0], 4154);
  EXPECT_EQ(BlockLength[1], 4154);
  // 4154 less the CR LF that the window's text leaves out.
  EXPECT_EQ(BlockLength[2], 4152);
  EXPECT_EQ(BlockLines[0], 67);
  // 7 is BlockCount - 3, the last start with three blocks behind it. The text runs from byte 29078
  // to 41538, two short of the item's 41540.
  WindowStart = 7;
  EXPECT_EQ(Window(), bytes.substr(7 * 4154, 3 * 4154 - 2));
}

TEST_F(BlockWindow, LoadAndStoreUnchangedWriteTheSameBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int16_t> windows;  // window starts written back in turn
  } cases[] = {
      {"one block", Lines(40, 30), {0}},
      {"ten blocks, every window", Lines(670, 60), {0, 1, 2, 3, 4, 5, 6, 7}},
      {"uneven lines and blank lines", [] {
         std::string s;
         // The widths run through 0, 7, 14 up to 84 and start again, so every thirteenth line is
         // blank and the blocks do not end at equal sizes.
         for (int i = 0; i < 900; ++i) s += std::string(static_cast<size_t>(i * 7 % 91), 'q') + "\r\n";
         return s;
       }(), {0, 3, 5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Item("MAIN.MOD", c.bytes);
    ASSERT_TRUE(Divide(path).ok);
    for (int16_t start : c.windows) {
      WindowStart = start;
      editor::ClampWindowStart(Refs());
      const std::string text = Window();
      // Neighbouring windows overlap by two blocks, so a line end lost or doubled in one pass
      // would show up in the next window or in the stored file.
      ASSERT_TRUE(Write(text));
    }
    ASSERT_TRUE(Store(path));
    EXPECT_EQ(ItemBytes("MAIN.MOD"), c.bytes);
    // Store removes the numbered blocks. Only BLOCK.TMP, which holds the text of a window that was
    // written back, may stay.
    EXPECT_TRUE(BlockDirNames().empty() || BlockDirNames() == std::vector<std::string>{"BLOCK.TMP"});
  }
}

TEST_F(BlockWindow, RedistributionSpreadsTheWindowEvenlyByLines) {
  ASSERT_TRUE(Divide(Item("MAIN.MOD", TenBlocks())).ok);
  WindowStart = 2;
  std::string text = Window();
  // 201 lines and 11 more typed into the window: 70, 70 and 72 lines.
  text += "\r\n" + Lines(11, 5).substr(0, 11 * 7 - 2);
  ASSERT_TRUE(Write(text));
  // 212 / 3 is 70 with 2 left over, and the last block takes the remainder.
  EXPECT_EQ(BlockLines[2], 70);
  EXPECT_EQ(BlockLines[3], 70);
  EXPECT_EQ(BlockLines[4], 72);
  EXPECT_EQ(Block(2) + Block(3) + Block(4), text + "\r\n");
  EXPECT_EQ(dir.Read("BLOCKS/BLOCK.TMP"), text + "\r\n");
  EXPECT_EQ(BlockCount, 10);
  ASSERT_TRUE(Store(kTempDir + std::string("MAIN.MOD")));
  // Blocks 2 to 4, bytes 8308 to 20770, are replaced by the new text; the blocks on both sides
  // keep their bytes.
  const std::string expected = TenBlocks().substr(0, 2 * 4154) + text + "\r\n" + TenBlocks().substr(5 * 4154);
  EXPECT_EQ(ItemBytes("MAIN.MOD"), expected);
}

TEST_F(BlockWindow, AShortWindowCollapsesIntoItsLastBlockAndTheNextWindowBeginsWithIt) {
  const std::string bytes = TenBlocks();
  ASSERT_TRUE(Divide(Item("MAIN.MOD", bytes)).ok);
  WindowStart = 3;
  ASSERT_EQ(Window().size(), 3u * 4154 - 2);
  // Two lines cannot fill three blocks, so all of the text goes into the window's last block, 3 +
  // 2 = 5, and numbers 3 and 4 become free.
  ASSERT_TRUE(Write("kept line\r\nand another"));
  EXPECT_EQ(Block(5), "kept line\r\nand another\r\n");
  EXPECT_FALSE(BlockThere(3));
  EXPECT_FALSE(BlockThere(4));
  EXPECT_EQ(BlockLines[3], 0);
  EXPECT_EQ(BlockLength[3], 0);
  EXPECT_EQ(BlockLength[4], 0);
  EXPECT_EQ(BlockLines[5], 2);
  // The window over 3 to 5 holds block 5 alone; the one over 4 to 6 goes on from it into 6.
  EXPECT_EQ(Window(), "kept line\r\nand another");
  WindowStart = 4;
  EXPECT_EQ(Window(), "kept line\r\nand another\r\n" + bytes.substr(6 * 4154, 4154 - 2));
  EXPECT_EQ(BlockLength[4], 0);
  // 9 + 2 + 11 + 2 = 24. Block 5 is no longer the last one in the window, so its final CR LF
  // counts again.
  EXPECT_EQ(BlockLength[5], 24);
  ASSERT_TRUE(Store(kTempDir + std::string("MAIN.MOD")));
  EXPECT_EQ(ItemBytes("MAIN.MOD"), bytes.substr(0, 3 * 4154) + "kept line\r\nand another\r\n" + bytes.substr(6 * 4154));
}

TEST_F(BlockWindow, AWindowOfFreedNumbersSlidesOnToText) {
  const std::string bytes = TenBlocks();
  ASSERT_TRUE(Divide(Item("MAIN.MOD", bytes)).ok);
  // Frees blocks 0 to 5, two whole windows, so that a window at 0 finds no text in any of its
  // three numbers.
  for (int16_t start : {0, 3}) {
    WindowStart = start;
    ASSERT_TRUE(Write(""));
  }
  EXPECT_FALSE(BlockThere(0));  // an emptied block leaves no file
  WindowStart = 0;
  EXPECT_EQ(Window(), bytes.substr(6 * 4154, 3 * 4154 - 2));
  // Loading moves the start itself, from 0 over the six freed numbers to the first block with
  // text.
  EXPECT_EQ(WindowStart, 6);
  // Sliding never passes the last three blocks.
  WindowStart = 6;
  ASSERT_TRUE(Write(""));
  WindowStart = 0;
  EXPECT_EQ(Window(), bytes.substr(9 * 4154, 4154 - 2));
  // Block 9 is the only one left, but the start stops at 7 = BlockCount - 3. The window then
  // covers the free numbers 7 and 8 as well.
  EXPECT_EQ(WindowStart, 7);
}

TEST_F(BlockWindow, FewerThanThreeLinesAreNotSpreadButKeptInTheLastBlock) {
  ASSERT_TRUE(Divide(Item("MAIN.MOD", TenBlocks())).ok);
  // 6004 bytes with the last line end, well above the 4096 at which Divide closes a block. The
  // write-back goes by lines, not bytes, and two lines cannot give each of three blocks one.
  const std::string two_long_lines = std::string(3000, 'x') + "\r\n" + std::string(3000, 'y');
  ASSERT_TRUE(Write(two_long_lines));
  EXPECT_EQ(Block(2), two_long_lines + "\r\n");
  EXPECT_FALSE(BlockThere(0));
  EXPECT_FALSE(BlockThere(1));
}

TEST_F(BlockWindow, AWindowOverTwoBlocksGainsAThirdWhenSpread) {
  // A text item whose tabs take it past one block: two blocks in a window of three.
  std::string bytes;
  while (bytes.size() < 12000) bytes += "\tx2345678\r\n";
  const std::string path = Item("NOTES.TXT", bytes);
  ASSERT_TRUE(Divide(path).ok);
  ASSERT_EQ(BlockCount, 2);
  const std::string text = Window() + "\r\none line more";
  ASSERT_TRUE(Write(text));
  // 1091 lines and one more are spread over three numbers, 364 lines each, so the count has to
  // grow to include block 2. Without that the store would miss the last third.
  EXPECT_EQ(BlockCount, 3);
  EXPECT_EQ(Block(0) + Block(1) + Block(2), text + "\r\n");
  ASSERT_TRUE(Store(path));
  EXPECT_EQ(ItemBytes("NOTES.TXT"), text + "\r\n");
}

TEST_F(BlockWindow, AWindowWrittenBackAsItWasReadWritesNothingAndTheItemIsNotStoredAgain) {
  // With no room on the disk every write fails: what succeeds there wrote nothing.
  const std::string bytes = TenBlocks();
  const std::string path = Item("MAIN.MOD", bytes);
  ASSERT_TRUE(Divide(path).ok);
  for (int16_t start : {0, 2, 7}) {
    WindowStart = start;
    const std::string text = Window();
    DiskC().quota_free_bytes = 0;
    // Success with no free space shows that the text was compared with what had been read and not
    // written again.
    EXPECT_TRUE(Write(text));
    DiskC().quota_free_bytes.reset();
  }
  // The line end missing from the window's text must not be taken for a change, nor be lost from
  // the block.
  EXPECT_EQ(Block(7), bytes.substr(7 * 4154, 4154));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/BLOCKS/BLOCK.TMP"));
  DiskC().quota_free_bytes = 0;
  // The store succeeds although it could not write a byte: the item file already has this text.
  // The blocks are removed all the same.
  EXPECT_TRUE(Store(path));
  DiskC().quota_free_bytes.reset();
  EXPECT_EQ(ItemBytes("MAIN.MOD"), bytes);
  EXPECT_TRUE(BlockDirNames().empty());

  // One window changed: the write-back and the store write.
  ASSERT_TRUE(Divide(path).ok);
  WindowStart = 4;
  const std::string changed = "changed\r\n" + Window();
  DiskC().quota_free_bytes = 0;
  EXPECT_FALSE(Write(changed));
  DiskC().quota_free_bytes.reset();
  ASSERT_TRUE(Write(changed));
  WindowStart = 5;
  // Window 5 shares blocks 5 and 6 with the changed window 4. Writing it back unchanged must not
  // make the store believe that the whole item is unchanged.
  ASSERT_TRUE(Write(Window()));
  ASSERT_TRUE(Store(path));
  EXPECT_EQ(ItemBytes("MAIN.MOD"), bytes.substr(0, 4 * 4154) + "changed\r\n" + bytes.substr(4 * 4154));
}

TEST_F(BlockWindow, AHeldBlockIsWrittenOnlyWhenItsTextOrItsItemFileChanged) {
  // With no room on the disk, a store that writes fails; one with nothing to write succeeds.
  const std::string bytes = "one\r\ntwo\r\n";
  struct Case {
    const char* name;
    const char* what;
    bool writes;
    std::string stored;
  } cases[] = {
      {"unchanged", "", false, bytes},
      {"edited", "edit", true, "one\r\ntwo\r\nthree\r\n"},
      {"the item file went", "remove", true, bytes},
      {"the item file changed its size", "grow", true, bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Item("MAIN.MOD", bytes);
    ASSERT_TRUE(Divide(path).ok);
    // An item of one block stays in WindowCopy and has no block file, so the store has to compare
    // this copy with the item file.
    ASSERT_TRUE(WindowCopy.held);
    EXPECT_TRUE(BlockDirNames().empty());
    const std::string what = c.what;
    if (what == "edit") {
      ASSERT_TRUE(Write("one\r\ntwo\r\nthree"));
    }
    if (what == "remove") std::filesystem::remove(dir.path() + "/TEMP/MAIN.MOD");
    // A different size is enough to tell that the file is no longer the one that was read. The
    // held text wins, and "more" is gone after the store.
    if (what == "grow") dir.Write("TEMP/MAIN.MOD", bytes + "more\r\n");
    DiskC().quota_free_bytes = 0;
    EXPECT_EQ(Store(path), !c.writes);
    DiskC().quota_free_bytes.reset();
    if (c.writes) {
      // The second try needs the held text, so the failed one must not have dropped it.
      EXPECT_TRUE(Store(path));
    }
    EXPECT_EQ(ItemBytes("MAIN.MOD"), c.stored);
  }
}

TEST_F(BlockWindow, AFailedWriteBackKeepsTheOldBlocks) {
  const std::string bytes = TenBlocks();
  ASSERT_TRUE(Divide(Item("MAIN.MOD", bytes)).ok);
  const std::string text = Window();
  for (const char* what : {"spread", "collapsed"}) {
    SCOPED_TRACE(what);
    DiskC().quota_free_bytes = 0;
    // The longer text is spread over the three blocks, while the single line "short" takes the
    // path into the last block. Both have to leave the old blocks alone until the new ones can be
    // written.
    EXPECT_FALSE(Write(std::string(what) == "spread" ? text + "\r\nmore" : "short"));
    DiskC().quota_free_bytes.reset();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Block(i), bytes.substr(static_cast<size_t>(i) * 4154, 4154));
  }
}

TEST_F(BlockWindow, AFailedStoreKeepsTheItemFileAndTheBlocks) {
  const std::string path = Item("MAIN.MOD", "old text\r\n");
  const std::string bytes = TenBlocks();
  // The blocks are put there by hand instead of by Divide, so their text differs from the item
  // file and the store is bound to write.
  dir.Write("BLOCKS/BLOCK.0", bytes.substr(0, 4154));
  dir.Write("BLOCKS/BLOCK.1", bytes.substr(4154, 4154));
  BlockCount = 2;
  // Room for the first block of 4154 bytes but not for both, 8308, so the write fails part of the
  // way through.
  DiskC().quota_free_bytes = 5000;
  EXPECT_FALSE(Store(path));
  EXPECT_EQ(ItemBytes("MAIN.MOD"), "old text\r\n");
  EXPECT_EQ(BlockDirNames(), (std::vector<std::string>{"BLOCK.0", "BLOCK.1"}));
  std::vector<std::string> temp;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/TEMP")) temp.push_back(e.path().filename());
  // The unfinished copy must not stay beside the item file.
  EXPECT_EQ(temp, std::vector<std::string>{"MAIN.MOD"});
  DiskC().quota_free_bytes.reset();
  EXPECT_TRUE(Store(path));
  EXPECT_EQ(ItemBytes("MAIN.MOD"), bytes.substr(0, 2 * 4154));
}

TEST_F(BlockWindow, TheRestThatTheCapacityLeftIsStoredAfterTheBlocks) {
  const std::string bytes = Lines(1002, 4097);
  const std::string path = Item("BIG.MOD", bytes);
  editor::DivisionHooks hooks;
  hooks.ask_capacity = [] { return editor::CapacityAnswer::StopHere; };
  ASSERT_TRUE(Divide(path, hooks).ok);
  // 1001 blocks of one line each, so the item's last line is in none of them and the store has to
  // add it from elsewhere.
  ASSERT_EQ(BlockCount, 1001);
  WindowStart = static_cast<int16_t>(BlockCount - 3);
  // The last window ends where the blocks end, not where the item does; writing it back must not
  // cost the remaining line.
  ASSERT_TRUE(Write(Window()));
  ASSERT_TRUE(Store(path));
  EXPECT_EQ(ItemBytes("BIG.MOD"), bytes);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/BLOCKS/BLOCK.END"));
}

}  // namespace
}  // namespace editor_testing
