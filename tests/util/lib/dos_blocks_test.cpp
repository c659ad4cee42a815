// The DOS block table, the far heap retry, and every failure giving 0.
#include "util/lib/dos_blocks.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_kernel.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using platform::Registers;

// The hook on interrupt 21h lets each test see whether DOS was asked for memory, which the return
// value of AllocDosBlock alone can't show.
class DosBlocksTest : public ::testing::Test {
 protected:
  // Asks for FFFFh paragraphs, more than conventional memory can hold, so DOS refuses and leaves
  // the size of the largest free block in BX. The call passes through the counter too.
  uint16_t LargestFree() {
    Registers r;
    r.set_ah(0x48);
    r.bx = 0xFFFF;
    machine.Interrupt(0x21, r);
    return r.bx;
  }
  // Takes everything DOS has left, so that only the far heap can give memory.
  void ExhaustDos() {
    Registers r;
    r.set_ah(0x48);
    r.bx = LargestFree();
    machine.Interrupt(0x21, r);
    ASSERT_FALSE(r.carry());
  }
  int DosAsks() const { return asks; }

  void SetUp() override {
    // Hook returns the handler it replaced. The lambda reads the member dos only when an interrupt
    // arrives, by which time the assignment is done and the chain is complete.
    dos = machine.Hook(0x21, "allocation counter", [this](Registers& r) {
      if (r.ah() == 0x48) ++asks;
      machine.CallInterruptHandler(dos, r);
    });
  }

  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib{machine};
  platform::FarPtr dos{};
  int asks = 0;
};

TEST_F(DosBlocksTest, AllocatesRecordsAndFrees) {
  const uint16_t a = AllocDosBlock(lib, 0x40);
  ASSERT_NE(a, 0);
  EXPECT_EQ(lib.dos_blocks[0], a);
  EXPECT_GT(a, machine.dos().process().layout().far_heap_segment);
  EXPECT_EQ(FreeDosBlock(lib, a), 0);
  EXPECT_EQ(lib.dos_blocks[0], 0);
  // The first free emptied the slot, so the same segment is now as unknown as 1234h, which was
  // never allocated.
  EXPECT_EQ(FreeDosBlock(lib, a), -1);
  EXPECT_EQ(FreeDosBlock(lib, 0x1234), -1);
}

TEST_F(DosBlocksTest, FullTableFailsWithZeroWithoutAskingDos) {
  for (size_t i = 0; i < kDosBlockSlots; ++i) ASSERT_NE(AllocDosBlock(lib, 1), 0);
  // Filling the table has already raised the counter, so only the difference from here on tells
  // whether the refused call reached DOS.
  const int before = DosAsks();
  EXPECT_EQ(AllocDosBlock(lib, 1), 0);
  EXPECT_EQ(DosAsks(), before);
  FreeAllDosBlocks(lib);
  for (uint16_t s : lib.dos_blocks) EXPECT_EQ(s, 0);
}

TEST_F(DosBlocksTest, ShortMemoryIsTakenFromTheFarHeap) {
  ExhaustDos();
  platform::ProgramRunTime& rt = machine.dos().run_time();
  const uint32_t heap = rt.far_heap_size_bytes();
  const uint16_t a = AllocDosBlock(lib, 0x100);
  ASSERT_NE(a, 0);
  // The heap gives one paragraph more than was asked for, the room a DOS arena header takes: 101h
  // * 16 = 4112 bytes.
  EXPECT_EQ(rt.far_heap_size_bytes(), heap - 0x101 * 16);
  EXPECT_EQ(lib.LibError, 0);
  // Freed, the far heap takes the memory back.
  EXPECT_EQ(FreeDosBlock(lib, a), 0);
  EXPECT_EQ(rt.far_heap_size_bytes(), heap);
}

TEST_F(DosBlocksTest, FailuresGiveZeroTellTheLargestSizeApartAndGrowTheHeapBack) {
  // A resident program in the chain refuses every allocation, telling 33h paragraphs.
  platform::FarPtr chained{};
  // This hook sits above the fixture's and answers function 48h without chaining, so the fixture's
  // counter never sees those calls and asks is raised here instead.
  chained = machine.Hook(0x21, "refusing allocator", [&](Registers& r) {
    if (r.ah() != 0x48) return machine.CallInterruptHandler(chained, r);
    ++asks;
    // DOS error 8 is insufficient memory. LibError reports it below as 256 + 8 = 264.
    r.ax = 8;
    r.bx = 0x33;
    r.set_carry(true);
  });
  platform::ProgramRunTime& rt = machine.dos().run_time();
  const uint32_t heap = rt.far_heap_size_bytes();
  rt.SetFarHeapUsedBytes(heap - 0x100 * 16);  // 100h paragraphs of the heap are free

  struct Case {
    const char* name;
    uint16_t paragraphs;
    int asks;  // DOS is asked again only when the heap could give the memory
  };
  // 200h paragraphs exceed the 100h free in the heap, so one refusal ends it. 80h would fit, so
  // the heap is shrunk and DOS asked a second time; when that fails too, the heap must return to
  // its old size.
  for (const Case& c : {Case{"heap too small", 0x200, 1}, Case{"retry fails", 0x80, 2}}) {
    SCOPED_TRACE(c.name);
    asks = 0;
    // A value that DOS never reports here, so 33h afterwards proves that the failing call wrote
    // it.
    uint16_t largest = 0xAAAA;
    EXPECT_EQ(AllocDosBlock(lib, c.paragraphs, &largest), 0);
    EXPECT_EQ(largest, 0x33);
    EXPECT_EQ(asks, c.asks);
    EXPECT_EQ(lib.LibError, 256 + 8);
    EXPECT_EQ(rt.far_heap_size_bytes(), heap);
    EXPECT_EQ(lib.dos_blocks[0], 0);
  }
}

TEST_F(DosBlocksTest, DestroyedArenaGivesZeroWithoutTheRetry) {
  const uint16_t a = AllocDosBlock(lib, 0x10);
  // The arena header is the paragraph just below the block. Zeroing its first byte, the signature,
  // makes DOS report error 7 at the next allocation. The unchanged heap size then shows that only
  // a shortage leads to the retry.
  machine.memory().Write8((uint32_t{a} - 1) << 4, 0);
  const uint32_t heap = machine.dos().run_time().far_heap_size_bytes();
  EXPECT_EQ(AllocDosBlock(lib, 0x10), 0);
  EXPECT_EQ(lib.LibError, 256 + 7);
  EXPECT_EQ(machine.dos().run_time().far_heap_size_bytes(), heap);
}

}  // namespace
}  // namespace util
