// Memory that does not answer, and the video memory each adapter answers at.
#include "platform/machine/memory_image.h"

#include <gtest/gtest.h>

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

TEST(MemoryImage, StringsAndFarPointersRoundTrip) {
  MemoryImage mem;
  mem.WriteString(0x1000, "HELLO");
  EXPECT_EQ(mem.ReadString(0x1000), "HELLO");
  mem.WriteFarPtr(0x2000, FarPtr{0xB800, 0x0010});
  EXPECT_EQ(mem.Read16(0x2000), 0x0010);
  EXPECT_EQ(mem.ReadFarPtr(0x2000), (FarPtr{0xB800, 0x0010}));
}

}  // namespace
}  // namespace platform
