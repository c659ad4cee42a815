// MACHINE.INI: keys change the profile; an unknown key or a bad value stops with a message.
#include "platform/machine/machine_ini.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Applies short INI texts to a MachineProfile and checks both the IniResult and the fields that
// changed. Accepted texts must reach their fields whatever the spacing around the equals sign;
// refused ones must return a message holding the expected fragment. The table tests take a new
// DefaultProfile for each row, so no row sees what an earlier one set.
TEST(MachineIni, KeysChangeTheProfile) {
  MachineProfile p = DefaultProfile();
  IniResult r = ApplyMachineIni(
      "# comment\nadapter = cga\ndos_version = 3.30\nprocessor = 286\nlpt2_file = /tmp/x\n"
      "mouse_buttons=0\nems_version = 0\nclock = Stepped\n",
      p);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(p.adapter, Adapter::Cga);
  // The part after the point is read as a whole number: 3.30 gives minor 30, not 3.
  EXPECT_EQ(p.dos_major, 3);
  EXPECT_EQ(p.dos_minor, 30);
  EXPECT_EQ(p.processor, ProcessorClass::I80286);
  // The text has no key for presence, so the printer is expected to be present along with its sink
  // file. LPT2 is index 1.
  EXPECT_TRUE(p.printers[1].present);
  EXPECT_EQ(p.printers[1].sink_file, "/tmp/x");
  EXPECT_EQ(p.mouse_buttons, 0);
  EXPECT_EQ(p.ems_version, 0);
  EXPECT_EQ(p.clock, ClockMode::Stepped);
}

// The order of keys must not matter: video_mode = 2 stands although adapter = mda, which alone
// gives 7, comes after it.
TEST(MachineIni, AMonochromeAdapterStartsInModeSevenUnlessAModeIsNamed) {
  struct Case {
    const char* text;
    uint8_t mode;
  } cases[] = {
      {"adapter = mda\n", 7},
      {"adapter = hercules\n", 7},
      {"adapter = ega-mono\n", 7},
      {"adapter = vga-mono\n", 7},
      {"adapter = vga-mono\nvideo_mode = 3\n", 3},
      {"video_mode = 2\nadapter = mda\n", 2},
      {"adapter = cga\n", 3},
      {"adapter = ega\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MachineProfile p = DefaultProfile();
    IniResult r = ApplyMachineIni(c.text, p);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(p.video_mode, c.mode);
  }
}

TEST(MachineIni, RefusalsNameTheLineAndLeaveTheProfileAlone) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"adapter = vga\ncolour_depth = 8\n", "line 2: unknown key \"colour_depth\""},
      {"processor = 387\n", "bad value \"387\" for processor"},
      {"rows\n", "line 1: expected key = value"},
      {"dos_version = six\n", "bad value"},
      {"drive_d = relative/path\n", "bad value"},
      {"clock = fast\n", "bad value \"fast\" for clock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MachineProfile p = DefaultProfile();
    IniResult r = ApplyMachineIni(c.text, p);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.expected), std::string::npos) << r.message;
    EXPECT_EQ(p.adapter, Adapter::VgaColour);
  }
}

}  // namespace
}  // namespace platform
