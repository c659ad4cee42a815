// The speaker's tone log: a tone sounds only with both port 61h bits set and a count loaded
// into channel 2; each new count is a new tone; the error cue's pitch rings the bell.
#include "platform/sound/speaker.h"

#include <gtest/gtest.h>

#include "platform/clock/system_timer.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Plays notes by writing the timer and port 61h as a program would, then reads the speaker's log.
// Program selects channel 2, Count loads its divisor and Bits switches the sound; time passes only
// through explicit timer steps, so durations are exact. The log holds tones and on/off switches
// separately. The speaker reference comes from the machine, so the machine has to be declared
// before it.
class SpeakerTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  Speaker& speaker = machine.speaker();

  // The control word announces two bytes, low then high, which is the order Count writes them in.
  void Program() { machine.ports().Out(0x43, 0xB6); }
  void Count(uint16_t divisor) {
    machine.ports().Out(0x42, static_cast<uint8_t>(divisor));
    machine.ports().Out(0x42, static_cast<uint8_t>(divisor >> 8));
  }
  void Bits(uint8_t bits) { machine.ports().Out(0x61, bits); }
};

TEST_F(SpeakerTest, ToneNeedsBothBitsAndACount) {
  struct Case {
    const char* name;
    uint8_t bits;
    bool count;
    size_t tones;
  };
  const Case cases[] = {
      {"both bits and a count", 0x03, true, 1},
      {"gate only", 0x01, true, 0},
      {"data only", 0x02, true, 0},
      {"bits but no count yet", 0x03, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bits(0);
    speaker.ClearLog();
    // Also forgets the count of the row before; without it the last row would find one loaded and
    // sound.
    Program();
    Bits(c.bits);
    // The division gives 2711, and 1193180 / 2711 is 440 again in whole hertz.
    if (c.count) Count(1193180 / 440);
    machine.timer().Step(2);
    Bits(0);
    ASSERT_EQ(speaker.tones().size(), c.tones);
    if (c.tones) {
      EXPECT_EQ(speaker.tones()[0].frequency_hz(), 440u);
      EXPECT_EQ(speaker.tones()[0].duration_ticks(), 2u);
      EXPECT_FALSE(speaker.tones()[0].sounding);
    }
  }
}

TEST_F(SpeakerTest, EachCountIsANoteAndTheLogKeepsTheSwitches) {
  Program();
  Bits(0x03);
  Count(3409);  // 350 Hz
  machine.timer().Step(1);
  // The same divisor again still ends the first note and starts a second.
  Count(3409);
  machine.timer().Step(3);
  // No step follows before the switch-off, so the note is logged with 0 ticks.
  Count(62799);  // 19 Hz
  Bits(0x00);
  ASSERT_EQ(speaker.tones().size(), 3u);
  EXPECT_EQ(speaker.tones()[0].duration_ticks(), 1u);
  EXPECT_EQ(speaker.tones()[1].duration_ticks(), 3u);
  EXPECT_EQ(speaker.tones()[2].divisor, 62799u);
  EXPECT_EQ(speaker.tones()[2].duration_ticks(), 0u);
  // Three notes, but the sound went on and off just once.
  ASSERT_EQ(speaker.switches().size(), 2u);
  EXPECT_TRUE(speaker.switches()[0].on);
  EXPECT_FALSE(speaker.switches()[1].on);
  EXPECT_FALSE(speaker.enabled());
}

TEST_F(SpeakerTest, OnlyTheErrorCuesPitchRingsTheBell) {
  int rung = 0;
  speaker.SetBell([&] { ++rung; });
  Program();
  Bits(0x03);
  Count(1193180 / 3500);
  Count(1193180 / 81);
  EXPECT_EQ(rung, 0);
  // Divisor 14914 rings the bell; 14730, for 81 Hz, did not.
  Count(1193180 / 80);
  EXPECT_EQ(rung, 1);
  EXPECT_EQ(speaker.bells_rung(), 1u);
}

}  // namespace
}  // namespace platform
