// Delays in ticks and seconds on the stepped clock, across midnight too, and the idle calls.
#include "util/input/delays.h"

#include "tests/util/input/input_fixture.h"

namespace input_test {
namespace {

// Runs the delay and idle calls on a stepped clock and reads the BIOS tick count to see how long
// each took. Waits are checked by setting the clock, calling and comparing the final count. The
// idle calls depend on the multiplex vector 2Fh, whose first lookup is kept in the library, so the
// tests with and without a multitasker use separate fixtures.
class Delays : public InputFixture {};

TEST_F(Delays, SecondsRoundToTheNearestTick) {
  struct Case {
    uint16_t seconds;
    uint32_t ticks;
  };
  // The values fit 1193180 / 65536 ticks a second: 3 seconds give 54.6, so 55. An hour already
  // exceeds 16 bits.
  const Case cases[] = {{0, 0}, {1, 18}, {3, 55}, {10, 182}, {3600, 65543}, {65535, 1193162}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(util::SecondsToTicks(c.seconds), c.ticks);
  }
}

TEST_F(Delays, WaitsStartOnATickEdgeAndLastTheirTicks) {
  struct Case {
    const char* name;
    void (*delay)(util::Library&, uint16_t);
    uint16_t amount;
    uint32_t start;
    uint32_t end;
  };
  constexpr uint32_t kDay = platform::kTicksPerDay;
  // A wait first runs to the next tick edge, so five ticks from 1000 end at 1006. The count
  // returns to 0 at kDay: kDay - 11 plus 21 ends at 10. A zero amount does not even wait for the
  // edge.
  const Case cases[] = {
      {"no ticks", util::DelayTicks, 0, 1000, 1000},
      {"five ticks", util::DelayTicks, 5, 1000, 1006},
      {"across midnight", util::DelayTicks, 20, kDay - 11, 10},
      {"ending at midnight", util::DelayTicks, 10, kDay - 11, 0},
      {"no seconds", util::DelaySeconds, 0, 1000, 1000},
      {"three seconds", util::DelaySeconds, 3, 1000, 1056},
      {"seconds across midnight", util::DelaySeconds, 10, kDay - 101, 82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine().timer().SetTickCount(c.start);
    c.delay(lib(), c.amount);
    EXPECT_EQ(Ticks(), c.end);
  }
}

TEST_F(Delays, TimeSliceGoesToTheMultitasker) {
  const uint32_t before = Ticks();
  EXPECT_EQ(util::ReleaseTimeSlice(lib()), -1);
  EXPECT_TRUE(lib().time_slice.looked_up);
  EXPECT_EQ(util::IdleAndRelease(lib()), -1);
  util::DosIdle(lib());
  // Each idle call waited for a tick instead of spinning.
  EXPECT_EQ(Ticks(), before + 4);
}

platform::MachineProfile NoMultitasker(const std::string& dir) {
  platform::MachineProfile p = testing_support::TestProfile(dir);
  p.multitasker = false;
  return p;
}

class DelaysWithoutMultitasker : public InputFixture {
 protected:
  // The function is passed, not a finished profile, because the temporary directory exists only
  // once the base class is being built.
  DelaysWithoutMultitasker() : InputFixture(NoMultitasker) {}
};

TEST_F(DelaysWithoutMultitasker, ReleaseTimeSliceGivesZero) {
  EXPECT_EQ(util::ReleaseTimeSlice(lib()), 0);
  EXPECT_EQ(util::IdleAndRelease(lib()), 0);
}

TEST_F(DelaysWithoutMultitasker, ANullMultiplexVectorIsLookedAtOnce) {
  // The vector must be cleared before the first call, as that call's finding is kept.
  machine().SetVector(0x2F, platform::FarPtr{});
  EXPECT_EQ(util::ReleaseTimeSlice(lib()), 0);
  EXPECT_FALSE(lib().time_slice.present);
  // Later calls trust the first look: a vector set afterwards is not called.
  int calls = 0;
  machine().Hook(0x2F, "counter", [&](platform::Registers&) { ++calls; });
  EXPECT_EQ(util::ReleaseTimeSlice(lib()), 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace input_test
