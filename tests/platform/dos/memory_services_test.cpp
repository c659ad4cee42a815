// Functions 48h, 49h and 4Ah on the block chain, with DOS's error codes and largest sizes.
#include "platform/dos/memory_services.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Exercises allocate, free and resize through interrupt 21h and checks them against the arena's
// block chain. Every block is preceded by a one-paragraph header, which accounts for the extra
// ones in the expected sizes and segments. LargestFree() makes a request that must be refused and
// takes the size from BX, so it measures memory without allocating. The last test follows the run
// time's far heap, which changes size together with the program's block.
class MemoryServicesTest : public ::testing::Test {
 protected:
  Registers Call(uint8_t function, uint16_t bx, uint16_t es = 0) {
    Registers r;
    r.set_ah(function);
    r.bx = bx;
    r.es = es;
    machine.Interrupt(0x21, r);
    return r;
  }
  uint16_t Allocate(uint16_t paragraphs) {
    Registers r = Call(0x48, paragraphs);
    EXPECT_FALSE(r.carry());
    return r.ax;
  }
  uint16_t LargestFree() {
    Registers r = Call(0x48, 0xFFFF);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 8);
    return r.bx;
  }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(MemoryServicesTest, ArenaHoldsEnvironmentThenProgramBlockThenFreeMemoryToTheEnd) {
  auto blocks = machine.dos().arena().Blocks();
  ASSERT_EQ(blocks.size(), 3u);
  const ProgramLayout& l = machine.dos().process().layout();
  EXPECT_EQ(blocks[0].segment, l.environment_segment);
  EXPECT_EQ(blocks[1].segment, l.psp_segment);
  // The environment belongs to the program too, while owner 0 marks a free block.
  EXPECT_EQ(blocks[0].owner, l.psp_segment);
  EXPECT_EQ(blocks[1].owner, l.psp_segment);
  EXPECT_EQ(blocks[2].owner, 0);
  EXPECT_TRUE(blocks[2].last);
  EXPECT_EQ(blocks[2].segment + blocks[2].paragraphs, 0xA000);  // 640 KB
  // The prefix, 64 KB up to the far heap and 128 KB of far heap: 16 + 4096 + 8192 = 12304
  // paragraphs.
  EXPECT_EQ(blocks[1].paragraphs, 0x10 + 64 * 64 + 128 * 64);
  // 'M' marks a header with another block after it.
  EXPECT_EQ(machine.memory().Read8((uint32_t{l.psp_segment} - 1) << 4), 'M');
}

TEST_F(MemoryServicesTest, AllocateFreeAndReuseFirstFit) {
  const uint16_t before = LargestFree();
  uint16_t a = Allocate(0x100);
  uint16_t b = Allocate(0x200);
  EXPECT_EQ(b, a + 0x101);
  // 0x100 and 0x200 paragraphs plus a header for each make 0x302.
  EXPECT_EQ(LargestFree(), before - 0x302);
  EXPECT_FALSE(Call(0x49, 0, a).carry());
  // The freed block is the first that fits again.
  EXPECT_EQ(Allocate(0x80), a);
  EXPECT_FALSE(Call(0x49, 0, a).carry());
  EXPECT_FALSE(Call(0x49, 0, b).carry());
  // This holds only if neighbouring free blocks are joined again. Left apart, the pieces would
  // give a smaller largest size.
  EXPECT_EQ(LargestFree(), before);
}

TEST_F(MemoryServicesTest, ResizeShrinksAndGrowsInPlaceAndTellsTheLargestSize) {
  uint16_t a = Allocate(0x100);
  uint16_t b = Allocate(0x100);
  EXPECT_FALSE(Call(0x4A, 0x40, a).carry());
  // The shrink left a header and 0xBF free paragraphs above the block, so 0x40 + 1 + 0xBF gives
  // back exactly 0x100.
  EXPECT_FALSE(Call(0x4A, 0x100, a).carry());
  // One paragraph more would run into b, so the call fails and BX tells how far the block can go.
  Registers r = Call(0x4A, 0x101, a);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 8);
  EXPECT_EQ(r.bx, 0x100);
  EXPECT_FALSE(Call(0x49, 0, b).carry());
  // With b free, its header becomes usable as well: 0x100 + 1 + 0x100 = 0x201.
  EXPECT_FALSE(Call(0x4A, 0x201, a).carry());
}

TEST_F(MemoryServicesTest, ErrorsForABadSegmentAndADestroyedChain) {
  struct Case {
    const char* name;
    uint8_t function;
    uint16_t bx;
    uint16_t expected;
  };
  uint16_t a = Allocate(0x10);
  for (const Case& c : {Case{"free of no block", 0x49, 0, 9}, Case{"resize of no block", 0x4A, 0x10, 9}}) {
    SCOPED_TRACE(c.name);
    Registers r = Call(c.function, c.bx, static_cast<uint16_t>(a + 1));
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, c.expected);
  }
  // Overwrites the header's signature. This comes last because the chain is unusable from here on,
  // even for an allocation that names no block.
  machine.memory().Write8((uint32_t{a} - 1) << 4, 'X');
  for (const Case& c : {Case{"allocate", 0x48, 0x10, 7}, Case{"free", 0x49, 0, 7}, Case{"resize", 0x4A, 0x10, 7}}) {
    SCOPED_TRACE(c.name);
    Registers r = Call(c.function, c.bx, a);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, c.expected);
  }
}

TEST_F(MemoryServicesTest, FarHeapShrinksAndGrowsWithTheProgramBlock) {
  ProgramRunTime& rt = machine.dos().run_time();
  EXPECT_EQ(rt.far_heap_size_bytes(), 128u * 1024);
  rt.SetFarHeapUsedBytes(100 * 1024);
  EXPECT_EQ(rt.far_heap_free_bytes(), 28u * 1024);
  EXPECT_FALSE(rt.ShrinkFarHeap(29 * 1024));  // would cut into what the program holds
  // 28 KB of the 128 KB are unused, so giving up 16 KB is allowed where 29 KB was not.
  ASSERT_TRUE(rt.ShrinkFarHeap(16 * 1024));
  EXPECT_EQ(rt.far_heap_size_bytes(), 112u * 1024);
  uint16_t block = Allocate(0x100);  // lies where the heap was
  EXPECT_EQ(block, machine.dos().process().layout().psp_segment + machine.dos().process().program_block_paragraphs() + 1);
  // Grows only up to the block in the way.
  EXPECT_EQ(rt.GrowFarHeap(651264), 0u);  // the new block lies right above the program's
  EXPECT_FALSE(Call(0x49, 0, block).carry());
  const uint32_t before = rt.far_heap_size_bytes();
  EXPECT_EQ(rt.GrowFarHeap(4096), 4096u);
  EXPECT_EQ(rt.far_heap_size_bytes(), before + 4096);
  // As much as DOS can give: everything up to the end of conventional memory.
  const ProgramLayout& l = machine.dos().process().layout();
  // The request exceeds what is left, so the result is the distance from the heap's start to 640
  // KB, less the heap's present size.
  EXPECT_EQ(rt.GrowFarHeap(651264), (0xA000u - l.far_heap_segment) * 16 - before - 4096);
  // The free block has been used up whole, leaving the environment and the program.
  EXPECT_EQ(machine.dos().arena().Blocks().size(), 2u);
}

}  // namespace
}  // namespace platform
