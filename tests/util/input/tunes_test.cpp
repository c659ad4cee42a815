// The tone rules, read from the speaker's log: skipped low notes, tick and loop durations, the
// sound switch, the built-in tunes and the sweeps.
#include "util/input/tunes.h"

#include <vector>

#include "platform/sound/speaker.h"
#include "tests/util/input/input_fixture.h"

namespace input_test {
namespace {

// Plays tunes and sweeps on the machine's speaker and checks the tones it logged, as divisors and
// durations. A tune table starts with its number of notes, followed by a frequency and a duration
// for each. The constructor turns sound on and plays one silent note, since the first tune also
// calibrates the loop delay and would otherwise add that time to its own. Tests that play several
// cases clear the log before each, because tones add up in it.
class Tunes : public InputFixture {
 protected:
  Tunes() {
    util::SoundOn(lib());
    // Calibrate once, so that a tune's time is only its notes.
    util::PlayTune(lib(), std::vector<uint16_t>{1, 0, 0});
    speaker().ClearLog();
  }
  platform::Speaker& speaker() { return machine().speaker(); }
  std::vector<uint32_t> Divisors() {
    std::vector<uint32_t> d;
    for (const auto& t : speaker().tones()) d.push_back(t.divisor);
    return d;
  }
  std::vector<uint64_t> Durations() {
    std::vector<uint64_t> d;
    for (const auto& t : speaker().tones()) d.push_back(t.duration_ticks());
    return d;
  }
  // Ticks a tune took after its start on the next tick edge.
  uint32_t TicksOf(const util::ToneTable& table) {
    const uint32_t before = Ticks();
    util::PlayTune(lib(), table);
    // The 1 taken off is the wait for the tick edge. A tune that returned without that wait would
    // make the unsigned result wrap.
    return Ticks() - before - 1;
  }
};

TEST_F(Tunes, ToneRules) {
  using util::ToneDivisor;
  struct Case {
    const char* name;
    util::ToneTable table;
    std::vector<uint32_t> divisors;
    std::vector<uint64_t> durations;
    uint32_t ticks;
  };
  // Divisors are 1193182 over the frequency, cut to a whole number: 19 Hz gives 62799 and 400 Hz
  // gives 2982. 18 Hz would give 66287, more than a 16-bit divisor holds. Durations 1 to 19 are
  // ticks, and from 20 they count loops, too short to show as a tick here.
  const Case cases[] = {
      {"frequency 0 neither sounds nor pauses", {2, 0, 5, 440, 1}, {ToneDivisor(440)}, {1}, 1},
      {"18 Hz neither sounds nor pauses", {2, 18, 19, 440, 1}, {ToneDivisor(440)}, {1}, 1},
      {"19 Hz sounds", {1, 19, 1}, {62799}, {1}, 1},
      {"duration 19 is 19 ticks", {1, 3500, 19}, {ToneDivisor(3500)}, {19}, 19},
      {"duration 20 is a short loop", {1, 3500, 20}, {ToneDivisor(3500)}, {0}, 0},
      {"duration 0 is the calibrated default", {1, 3500, 0}, {ToneDivisor(3500)}, {0}, 0},
      {"the success cue", util::kSuccessTone, {340}, {1}, 1},
      {"the error cue", util::kErrorTone, {14914}, {2}, 2},
      {"a pause is a note out of hearing", {3, 500, 1, 32000, 2, 400, 1}, {2386, 37, 2982}, {1, 2, 1}, 4},
      {"a table shorter than its count", {5, 440, 1}, {ToneDivisor(440)}, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    speaker().ClearLog();
    EXPECT_EQ(TicksOf(c.table), c.ticks);
    EXPECT_EQ(Divisors(), c.divisors);
    EXPECT_EQ(Durations(), c.durations);
    // The speaker must be off after each table, whatever its last note was.
    EXPECT_FALSE(speaker().enabled());
  }
}

TEST_F(Tunes, LoopDurationsTakeProcessorTime) {
  util::PlayTune(lib(), util::ToneTable{1, 3500, 20});
  util::PlayTune(lib(), util::ToneTable{1, 3500, 60000});
  // The two tones are indexed below, so a wrong number has to stop the test here.
  ASSERT_EQ(speaker().tones().size(), 2u);
  const uint64_t twenty = speaker().tones()[0].duration_counts();
  const uint64_t sixty_thousand = speaker().tones()[1].duration_counts();
  EXPECT_GT(twenty, 0u);
  EXPECT_EQ(sixty_thousand, machine().cpu().EmptyLoopCostCounts(60000));
  // The loop counts differ by a factor of 3000. Asking for 1000 leaves room for a fixed cost in
  // the short note.
  EXPECT_LT(twenty * 1000, sixty_thousand);
}

TEST_F(Tunes, SoundOffIsSilentAndTakesTheSameTime) {
  util::SoundOff(lib());
  // The silent tune must still last its 19 ticks, so that a program keeps its pace with sound off.
  EXPECT_EQ(TicksOf({1, 3500, 19}), 19u);
  EXPECT_TRUE(speaker().tones().empty());
  EXPECT_TRUE(speaker().switches().empty());
  // The end of a tune switches the speaker off whatever the switch says.
  machine().ports().Out(0x61, 0x03);
  util::PlayTune(lib(), util::kSuccessTone);
  EXPECT_FALSE(speaker().enabled());
}

TEST_F(Tunes, BuiltInTunes) {
  struct Case {
    int16_t n;
    std::vector<uint32_t> frequencies;
    std::vector<uint64_t> durations;
  };
  // The 32000 Hz entries are the pauses inside a tune. Numbers without a tune, such as 0, 12 and
  // -3, leave the log empty.
  const Case cases[] = {
      {1, {300, 250, 200, 300}, {3, 1, 3, 5}},
      {2, {50, 32000, 70, 110, 50}, {7, 2, 4, 4, 8}},
      {3, {136}, {10}},
      {4, {500, 32000, 400}, {4, 1, 6}},
      {5, {680, 530, 680, 580}, {1, 1, 1, 1}},
      {6, {150}, {6}},
      {10, {850}, {6}},
      {11, {884, 702}, {1, 1}},
      {0, {}, {}},
      {12, {}, {}},
      {-3, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    speaker().ClearLog();
    util::PlayBuiltInTune(lib(), c.n);
    std::vector<uint32_t> divisors;
    for (uint32_t f : c.frequencies) divisors.push_back(util::ToneDivisor(static_cast<uint16_t>(f)));
    EXPECT_EQ(Divisors(), divisors);
    EXPECT_EQ(Durations(), c.durations);
    EXPECT_FALSE(speaker().enabled());
  }
}

TEST_F(Tunes, SweepsStopBeforeTheirEnd) {
  using Sweep = void (*)(util::Library&, uint16_t);
  struct Case {
    const char* name;
    Sweep sweep;
    size_t notes;
    uint16_t first, last, end;
  };
  // Steps are 10 Hz, with the first frequency sounded and the end left out: 800 down to 350 makes
  // 450 / 10 = 45 notes, the last at 800 - 44 * 10 = 360.
  const Case cases[] = {
      {"Sweep800to350", util::Sweep800to350, 45, 800, 360, 350},
      {"Sweep1500to200", util::Sweep1500to200, 130, 1500, 210, 200},
      {"Sweep350to800", util::Sweep350to800, 45, 350, 790, 800},
      {"Sweep200to1500", util::Sweep200to1500, 130, 200, 1490, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    speaker().ClearLog();
    c.sweep(lib(), 25);
    // front() and back() need a tone in the log, so a wrong count ends the test first.
    ASSERT_EQ(speaker().tones().size(), c.notes);
    EXPECT_EQ(speaker().tones().front().divisor, util::ToneDivisor(c.first));
    EXPECT_EQ(speaker().tones().back().divisor, util::ToneDivisor(c.last));
    // Divisors are fine enough to tell the neighbours apart: 1490 Hz gives 800 and 1500 Hz gives
    // 795.
    for (const auto& t : speaker().tones()) EXPECT_NE(t.divisor, util::ToneDivisor(c.end));
    EXPECT_EQ(lib().sound.sweep_end, c.end);
  }
}

}  // namespace
}  // namespace input_test
