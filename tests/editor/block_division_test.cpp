// Dividing item files into block files: the one-block edge, the block limit, line ends, tabs,
// the capacity question and read failures.
#include <gtest/gtest.h>

#include "editor/block_division.h"
#include "editor/block_files.h"
#include "platform/dos/dos_kernel.h"
#include "platform/dos/fault_injector.h"
#include "tests/editor/block_fixture.h"

namespace editor_testing {
namespace {

class BlockDivision : public BlockFixture {
 protected:
  // Every block's bytes in order, from its file or held: what a store would write.
  std::string Joined(const editor::Division& d) const {
    if (d.WindowCopy.held) return d.WindowCopy.window.empty() ? "" : d.WindowCopy.window + "\r\n";
    std::string all;
    for (size_t i = 0; i < d.BlockLines.size(); ++i) all += Block(static_cast<int>(i));
    return all;
  }
};

TEST_F(BlockDivision, OneBlockUpTo12288BytesThreeBlockWindowPastIt) {
  struct Case {
    const char* name;
    int size;
    int16_t window_blocks;
    int32_t limit;
  } cases[] = {
      {"exactly 12288 bytes", 12288, 1, 12288},
      {"12289 bytes", 12289, 3, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines of 62 characters and CR LF, then one line that makes up the size.
    std::string bytes = Lines((c.size - 100) / 64, 62);
    bytes += std::string(static_cast<size_t>(c.size) - bytes.size() - 2, 'z') + "\r\n";
    ASSERT_EQ(bytes.size(), static_cast<size_t>(c.size));
    const editor::Division d = Divide(Item("MAIN.MOD", bytes));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.SplitSize, c.size);
    EXPECT_EQ(d.WindowBlocks, c.window_blocks);
    EXPECT_EQ(d.BlockLimit, c.limit);
    const int count = static_cast<int>(d.BlockLines.size());
    if (c.window_blocks == 1) {
      EXPECT_EQ(count, 1);
      EXPECT_EQ(d.BlockLength[0], c.size - 2);
    } else {
      ASSERT_EQ(count, 3);
      // Every block but the last passed 4096 characters with its last line, and not before.
      for (int i = 0; i + 1 < count; ++i) {
        EXPECT_GT(d.BlockLength[static_cast<size_t>(i)] + 2, 4096);
        EXPECT_LE(d.BlockLength[static_cast<size_t>(i)] + 2 - 64, 4096);
      }
    }
    int32_t lines = 0;
    for (int32_t n : d.BlockLines) lines += n;
    EXPECT_EQ(lines, d.SplitLines);
    EXPECT_EQ(Joined(d), bytes);
    // An item of one block is held, not written; the blocks of a larger one are all written.
    EXPECT_EQ(d.WindowCopy.held, c.window_blocks == 1);
    EXPECT_EQ(BlockThere(0), c.window_blocks != 1);
    EXPECT_FALSE(BlockThere(count));
  }
}

TEST_F(BlockDivision, EveryLineEndsInABlockAsTheLineEndRuleReadsIt) {
  // in_item: the item file already holds what a store of the unchanged block would write.
  struct Case {
    const char* name;
    std::string item;
    std::string blocks;
    int32_t lines;
    bool in_item;
  } cases[] = {
      {"last line without CR", "one\r\ntwo", "one\r\ntwo\r\n", 2, false},
      {"no CR at all", "only", "only\r\n", 1, false},
      {"LF and lone CR ends", "a\nb\rc\r\n", "a\r\nb\r\nc\r\n", 3, false},
      {"empty lines kept", "\r\n\r\nx\r\n", "\r\n\r\nx\r\n", 3, true},
      {"end mark dropped", "a\r\n\x1a", "a\r\n", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const editor::Division d = Divide(Item("NOTE.MOD", c.item));
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.BlockLines.size(), 1u);
    EXPECT_EQ(d.BlockLines[0], c.lines);
    EXPECT_EQ(d.SplitLines, c.lines);
    EXPECT_EQ(Joined(d), c.blocks);
    EXPECT_EQ(d.WindowCopy.in_item, c.in_item);
  }
}

TEST_F(BlockDivision, AnEmptyItemIsOneBlockWithoutAFile) {
  dir.Write("BLOCKS/BLOCK.0", "a block of an item the loader replaced\r\n");
  const editor::Division d = Divide(Item("EMPTY.MOD", ""));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.BlockLines, std::vector<int32_t>{0});
  EXPECT_EQ(d.WindowBlocks, 1);
  EXPECT_TRUE(BlockDirNames().empty());
  EXPECT_EQ(Window(), "");
}

TEST_F(BlockDivision, TabsOfATextItemPastOneBlockGiveAThreeBlockWindow) {
  // 12000 bytes with 1000 tabs: 16000 characters once expanded.
  std::string bytes;
  while (bytes.size() < 12000) bytes += "\tx2345678\r\n";
  bytes.resize(12000 - 2);
  bytes += "\r\n";
  const editor::Division d = Divide(Item("NOTES.TXT", bytes));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.SplitSize, 12000);
  ASSERT_EQ(d.BlockLines.size(), 2u);
  EXPECT_EQ(d.WindowBlocks, 3);
  EXPECT_EQ(d.BlockLimit, 4096);
  EXPECT_EQ(Block(0).find('\t'), std::string::npos);
  EXPECT_EQ(Block(0).substr(0, 10), "     x2345");
  // The same bytes in a module piece keep their tabs and fit one block, held as the item holds
  // it.
  const editor::Division m = Divide(Item("NOTES.MOD", bytes));
  ASSERT_TRUE(m.ok);
  EXPECT_EQ(m.BlockLines.size(), 1u);
  EXPECT_EQ(Joined(m), bytes);
  EXPECT_TRUE(m.WindowCopy.in_item);
  // A text item whose tabs grow but still fit one block is held as it will be stored.
  const editor::Division t = Divide(Item("SHORT.TXT", "\tx\r\n"));
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(Joined(t), "     x\r\n");
  EXPECT_FALSE(t.WindowCopy.in_item);
}

TEST_F(BlockDivision, CapacityQuestionAtBlock1000StopsOrGoesOn) {
  // Lines of 4097 characters: each closes a block of its own.
  const std::string bytes = Lines(1003, 4097);
  struct Case {
    const char* name;
    editor::CapacityAnswer answer;
    size_t blocks;
    bool rest_file;
  } cases[] = {
      {"OK keeps the rest undivided", editor::CapacityAnswer::StopHere, 1001, true},
      {"quit cancelled: the division goes on", editor::CapacityAnswer::GoOn, 1003, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    int32_t asked_before = -1;
    int32_t last_label = -1;
    editor::DivisionHooks hooks;
    hooks.writing_block = [&](int32_t n) { last_label = n; };
    hooks.ask_capacity = [&] {
      ++asked;
      asked_before = last_label;
      return c.answer;
    };
    const editor::Division d = Divide(Item("BIG.MOD", bytes), hooks);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(asked_before, 999);  // blocks 0 to 999 were written when it was asked
    EXPECT_EQ(d.BlockLines.size(), c.blocks);
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/BLOCKS/BLOCK.END"), c.rest_file);
    if (c.rest_file) {
      EXPECT_EQ(dir.Read("BLOCKS/BLOCK.END"), bytes.substr(1001 * 4099));
    }
  }
}

TEST_F(BlockDivision, AnItemThatCannotBeReadIsNotDivided) {
  const std::string path = Item("MAIN.MOD", Lines(400, 60));
  platform::DeviceFault fault;
  fault.error = platform::DeviceError::DataError;
  fault.function = 0x3F;  // the first read of the item
  machine.dos().faults().InjectDeviceError(fault);
  const editor::Division d = editor::DivideItemFile(lib, path, kBlocksDir, {});
  EXPECT_FALSE(d.ok);
}

// The item is opened, its size taken from the handle and its lines read: a failure at any of
// these steps divides nothing and leaves no handle open.
TEST_F(BlockDivision, AFailedOpenSizeOrReadOfTheItemDividesNothing) {
  struct Case {
    const char* step;
    uint8_t function;
  } cases[] = {
      {"opening the item", 0x3D},
      {"taking its size", 0x42},
      {"reading it", 0x3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string path = Item("MAIN.MOD", Lines(400, 60));
    platform::DeviceFault fault;
    fault.error = platform::DeviceError::DataError;
    fault.function = c.function;
    machine.dos().faults().InjectDeviceError(fault);
    const editor::Division d = editor::DivideItemFile(lib, path, kBlocksDir, {});
    EXPECT_FALSE(machine.dos().faults().armed());
    EXPECT_FALSE(d.ok);
    EXPECT_FALSE(d.missing);  // the item is there: a failure, not a missing item
    EXPECT_EQ(lib.handles.count(), 0u);
    EXPECT_TRUE(BlockDirNames().empty());
  }
  const editor::Division gone = editor::DivideItemFile(lib, std::string(kTempDir) + "GONE.SUB", kBlocksDir, {});
  EXPECT_FALSE(gone.ok);
  EXPECT_TRUE(gone.missing);
}

TEST_F(BlockDivision, ABlockThatCannotBeWrittenFailsTheDivision) {
  const std::string path = Item("MAIN.MOD", Lines(400, 60));
  DiskC().quota_free_bytes = 5000;
  const editor::Division d = editor::DivideItemFile(lib, path, kBlocksDir, {});
  EXPECT_FALSE(d.ok);
  EXPECT_EQ(ItemBytes("MAIN.MOD"), Lines(400, 60));
}

}  // namespace
}  // namespace editor_testing
