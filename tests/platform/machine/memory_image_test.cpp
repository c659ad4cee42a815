// Memory that does not answer, the video memory each adapter answers at, block views, strings, words and fills.
#include "platform/machine/memory_image.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/port_bus.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

bool Answers(Machine& m, uint32_t linear) {
  uint16_t old = m.memory().Read16(linear);
  m.memory().Write16(linear, 0x55AA);
  bool ok = m.memory().Read16(linear) == 0x55AA;
  m.memory().Write16(linear, old);
  return ok;
}

TEST(MemoryImage, VideoMemoryAnswersPerAdapter) {
  struct Case {
    Adapter adapter;
    bool b000;
    bool b800;
  } cases[] = {
      {Adapter::Mda, true, false},       {Adapter::Cga, false, true},
      {Adapter::EgaColour, false, true}, {Adapter::EgaMono, true, false},
      {Adapter::VgaColour, false, true}, {Adapter::Hercules, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.adapter));
    testing_support::TempDir dir;
    MachineProfile p = testing_support::TestProfile(dir.path());
    p.adapter = c.adapter;
    Machine m(p);
    EXPECT_EQ(Answers(m, 0xB0FA0), c.b000);
    EXPECT_EQ(Answers(m, 0xB8FA0), c.b800);
  }
}

TEST(MemoryImage, HerculesAnswersHighOnlyAfterItsConfigurationPort) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.adapter = Adapter::Hercules;
  Machine m(p);
  EXPECT_FALSE(Answers(m, 0xB7FFE));
  m.ports().Out(0x3BF, 1);
  EXPECT_TRUE(Answers(m, 0xB7FFE));
}

// A block view shows a plain range where it lies, so later writes show through it; a range over
// a page that does not answer, or past the image's end, is read into the copy as ReadBlock
// reads it.
TEST(MemoryImage, BlockViewsReadRangesInPlaceOrThroughACopy) {
  MemoryImage mem;
  mem.SetAnswering(0xB0000, MemoryImage::kPageSize, false);
  struct Case {
    const char* name;
    uint32_t linear;
    bool in_place;
  } cases[] = {
      {"plain memory", 0x1000, true},
      {"into a page that does not answer", 0xAFFFE, false},
      {"over the image's end", MemoryImage::kSize - 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t i = 0; i < 4; ++i) mem.Write8(c.linear + i, static_cast<uint8_t>(0x41 + i));
    std::vector<uint8_t> copy;
    std::span<const uint8_t> view = mem.BlockView(c.linear, 4, copy);
    std::vector<uint8_t> expected(4);
    mem.ReadBlock(c.linear, expected);
    EXPECT_EQ(std::vector<uint8_t>(view.begin(), view.end()), expected);
    EXPECT_EQ(copy.empty(), c.in_place);
    mem.Write8(c.linear, 0x5A);
    EXPECT_EQ(view[0] == 0x5A, c.in_place);
  }
}

// A word fill is what writing its words one by one would do, where memory answers and where not.
TEST(MemoryImage, AWordFillWritesWhatSingleWritesWould) {
  struct Case {
    const char* name;
    uint32_t linear;
  } cases[] = {
      {"plain memory", 0x1001},
      {"into a page that does not answer", 0xAFFF0},
      {"over the image's end", MemoryImage::kSize - 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryImage filled, written;
    for (MemoryImage* mem : {&filled, &written}) mem->SetAnswering(0xB0000, MemoryImage::kPageSize, false);
    filled.Fill16(c.linear, 12, 0x1720);
    for (uint32_t i = 0; i < 12; ++i) written.Write16(c.linear + 2 * i, 0x1720);
    for (uint32_t a = c.linear - 4; a != c.linear + 30; ++a) {
      const uint32_t at = a % MemoryImage::kSize;
      ASSERT_EQ(filled.Read8(at), written.Read8(at)) << std::hex << at;
    }
    EXPECT_EQ(filled.Read16(c.linear % MemoryImage::kSize), written.Read16(c.linear % MemoryImage::kSize));
  }
}

TEST(MemoryImage, StringsAndFarPointersRoundTrip) {
  MemoryImage mem;
  mem.WriteString(0x1000, "HELLO");
  EXPECT_EQ(mem.ReadString(0x1000), "HELLO");
  mem.WriteFarPtr(0x2000, FarPtr{0xB800, 0x0010});
  EXPECT_EQ(mem.Read16(0x2000), 0x0010);
  EXPECT_EQ(mem.ReadFarPtr(0x2000), (FarPtr{0xB800, 0x0010}));
}

// Strings, words and fills are taken whole where they can be; across a page edge, beside a page
// that does not answer and at the wrap of the image they still act byte by byte.
TEST(MemoryImage, StringsWordsAndFillsAtPageEdgesSilentPagesAndTheWrap) {
  MemoryImage mem;
  constexpr uint32_t kEdge = 0x3000;
  mem.WriteString(kEdge - 3, "ACROSS");
  EXPECT_EQ(mem.ReadString(kEdge - 3), "ACROSS");
  EXPECT_EQ(mem.ReadString(kEdge - 3, 4), "ACRO");
  mem.Write16(kEdge - 1, 0x1234);
  EXPECT_EQ(mem.Read8(kEdge - 1), 0x34);
  EXPECT_EQ(mem.Read16(kEdge - 1), 0x1234);

  constexpr uint32_t kSilent = 0xC0000;
  mem.SetAnswering(kSilent, MemoryImage::kPageSize, false);
  mem.WriteString(kSilent - 2, "XYZ");
  EXPECT_EQ(mem.ReadString(kSilent - 2, 6), "XY\xFF\xFF\xFF\xFF");
  mem.Write16(kSilent - 1, 0xABCD);
  EXPECT_EQ(mem.Read16(kSilent - 1), 0xFFCD);
  mem.Fill(kSilent - 2, 4, 'F');
  EXPECT_EQ(mem.Read16(kSilent - 2), 0x4646);
  EXPECT_EQ(mem.Read16(kSilent), 0xFFFF);

  mem.WriteString(MemoryImage::kSize - 2, "WRAP");
  EXPECT_EQ(mem.ReadString(MemoryImage::kSize - 2), "WRAP");
  EXPECT_EQ(mem.ReadString(0), "AP");
  mem.Write16(MemoryImage::kSize - 1, 0x5678);
  EXPECT_EQ(mem.Read8(0), 0x56);
  EXPECT_EQ(mem.Read16(MemoryImage::kSize - 1), 0x5678);
}

}  // namespace
}  // namespace platform
