// The adapter probe on machines built with each adapter and mode.
#include "util/probes/video_probe.h"

#include <gtest/gtest.h>

#include "util/lib/display_record.h"
#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using platform::Adapter;

// Every row builds its own machine, as the adapter, mode and row count are fixed when the machine
// is made.
TEST(ProbeVideo, AdapterTable) {
  struct Case {
    const char* name;
    Adapter adapter;
    uint8_t mode;
    uint8_t rows;
    // In this table the colour adapters all have 80h set and the monochrome ones don't. Hercules
    // differs from the plain monochrome adapter by 40h.
    int16_t flags;
    // Follows the mode as well as the adapter: B000h for mode 7, A000h for mode 13h and B800h for
    // the other modes here.
    uint16_t segment;
    // Zero for CGA in graphics mode 4, while VGA in mode 13h still gives 25.
    int16_t screen_rows;
    int16_t columns;
    // Set to -1 for CGA alone, in text and graphics modes alike.
    int16_t snow_guard;
    int16_t ega_kb;  // -1: not written
  };
  const Case cases[] = {
      {"monochrome, mode 7", Adapter::Mda, 7, 25, 0x02, 0xB000, 25, 80, 0, -1},
      {"CGA, mode 3", Adapter::Cga, 3, 25, 0x81, 0xB800, 25, 80, -1, -1},
      {"CGA graphics, mode 4", Adapter::Cga, 4, 25, 0x81, 0xB800, 0, 40, -1, -1},
      {"EGA colour, 43 lines", Adapter::EgaColour, 3, 43, 0x84, 0xB800, 43, 80, 0, 128},
      {"EGA monochrome", Adapter::EgaMono, 7, 25, 0x08, 0xB000, 25, 80, 0, 128},
      {"VGA colour, mode 3", Adapter::VgaColour, 3, 25, 0x90, 0xB800, 25, 80, 0, 256},
      {"VGA colour, 50 lines", Adapter::VgaColour, 3, 50, 0x90, 0xB800, 50, 80, 0, 256},
      {"VGA monochrome", Adapter::VgaMono, 7, 25, 0x12, 0xB000, 25, 80, 0, 256},
      {"VGA graphics, mode 13h", Adapter::VgaColour, 0x13, 25, 0x90, 0xA000, 25, 40, 0, 256},
      {"Hercules", Adapter::Hercules, 7, 25, 0x42, 0xB000, 25, 80, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    platform::MachineProfile p = testing_support::TestProfile(dir.path());
    p.adapter = c.adapter;
    p.video_mode = c.mode;
    p.rows = c.rows;
    platform::Machine machine(p);
    Library lib(machine);
    DisplayRecord record;
    // The probe writes this field only for EGA and VGA. The preset -1 shows that it was left alone
    // for the others.
    record.EgaMemoryKb = -1;
    ProbeVideo(lib, record);
    EXPECT_EQ(record.AdapterFlags, c.flags);
    EXPECT_EQ(record.VideoSegment, c.segment);
    EXPECT_EQ(record.ScreenRows, c.screen_rows);
    EXPECT_EQ(record.ScreenColumns, c.columns);
    EXPECT_EQ(record.VideoMode, c.mode);
    EXPECT_EQ(record.SnowGuard, c.snow_guard);
    EXPECT_EQ(record.EgaMemoryKb, c.ega_kb);
  }
}

TEST(TestVideoRam, WritesReadsAndPutsTheOldValueBack) {
  testing_support::TempDir dir;
  platform::MachineProfile p = testing_support::TestProfile(dir.path());
  p.adapter = Adapter::Cga;
  platform::Machine machine(p);
  Library lib(machine);
  // B800:0FA0 is linear B8000h + 0FA0h = B8FA0h. Offset 0FA0h is 4000, just behind the 80 * 25 * 2
  // bytes of the visible text page.
  machine.memory().Write16(0xB8FA0, 0x0741);
  EXPECT_TRUE(TestVideoRam(lib, 0xB800, 0x0FA0));
  EXPECT_EQ(machine.memory().Read16(0xB8FA0), 0x0741);
  // A CGA has no memory at B000h, so the test value can't be read back.
  EXPECT_FALSE(TestVideoRam(lib, 0xB000, 0x0FA0));
}

}  // namespace
}  // namespace util
