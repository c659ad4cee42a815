// The tick count and midnight flag, the ticks raised at poll points, interrupt 1Ah's tick
// functions, the interval timer's latched counts and the idle services.
#include "platform/clock/system_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Gives each test its own machine with a stepped clock, which moves only by polls, steps and
// processor time. The timer is a reference into that machine and is declared after it for that
// reason.
class SystemTimerTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
  SystemTimer& timer = machine.timer();

  // The command latches channel 0, and its count then comes out of port 40h low byte first. Both
  // bytes have to be read, or the next reading would start with the high one.
  uint16_t LatchChannel0() {
    machine.ports().Out(0x43, 0x04);
    uint8_t low = machine.ports().In(0x40);
    uint8_t high = machine.ports().In(0x40);
    return static_cast<uint16_t>(low | high << 8);
  }
};

TEST_F(SystemTimerTest, StartsAtTheRealTimeClocksTimeOfDay) {
  // The stepped clock starts at 10:00:00.
  EXPECT_EQ(timer.TickCount(), (36000ull * kTimerHz + 65535) / 65536);
}

// With the stepped clock a poll stands for one tick, however much real time has passed. The tick
// interrupt in turn calls 1Ch, so both counters move together.
TEST_F(SystemTimerTest, EachPollRaisesOneTickThatCallsTheUserTick) {
  int user_ticks = 0;
  machine.Hook(0x1C, "user tick", [&](Registers&) { ++user_ticks; });
  const uint32_t before = timer.TickCount();
  for (int i = 0; i < 5; ++i) machine.Poll();
  EXPECT_EQ(timer.TickCount(), before + 5);
  EXPECT_EQ(user_ticks, 5);
  EXPECT_EQ(timer.ticks_raised(), 5u);
}

TEST_F(SystemTimerTest, TicksWaitWhileInterruptsAreDisabled) {
  const uint32_t before = timer.TickCount();
  machine.DisableInterrupts();
  // All three ticks fall due while interrupts are off. They are kept and delivered together on
  // enabling, not merged into one.
  timer.Step(3);
  EXPECT_EQ(timer.TickCount(), before);
  machine.EnableInterrupts();
  EXPECT_EQ(timer.TickCount(), before + 3);
}

// The count runs from 0 to kTicksPerDay - 1. Ten ticks before the end, 20 steps pass midnight and
// leave 10.
TEST_F(SystemTimerTest, MidnightStartsTheCountAgainAndSetsTheFlag) {
  struct Case {
    const char* name;
    uint32_t start;
    uint32_t steps;
    uint32_t count;
    uint8_t flag;
  };
  const Case cases[] = {
      {"before midnight", kTicksPerDay - 3, 2, kTicksPerDay - 1, 0},
      {"at midnight", kTicksPerDay - 1, 1, 0, 1},
      {"past midnight", kTicksPerDay - 10, 20, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timer.SetTickCount(c.start);
    timer.Step(c.steps);
    // The count is checked in memory first, because the interrupt's read below clears the flag.
    EXPECT_EQ(machine.memory().Read32(bda::kTickCount), c.count);
    Registers r;
    r.set_ah(0x00);
    machine.Interrupt(0x1A, r);
    // CX holds the high word; it is widened before the shift so that no bits are lost.
    EXPECT_EQ(uint32_t{r.cx} << 16 | r.dx, c.count);
    EXPECT_EQ(r.al(), c.flag);
    // The cleared flag also lets the next case start without a midnight left over from this one.
    EXPECT_EQ(machine.memory().Read8(bda::kMidnightFlag), 0) << "reading clears the flag";
  }
}

// The flag is set by hand, so only the set function can have cleared it. CX and DX join to
// 123456h.
TEST_F(SystemTimerTest, SettingTheTickCountClearsTheMidnightFlag) {
  machine.memory().Write8(bda::kMidnightFlag, 1);
  Registers r;
  r.set_ah(0x01);
  r.cx = 0x0012;
  r.dx = 0x3456;
  machine.Interrupt(0x1A, r);
  EXPECT_EQ(timer.TickCount(), 0x123456u);
  EXPECT_EQ(machine.memory().Read8(bda::kMidnightFlag), 0);
}

// Each port access costs one count of processor time, so the readings themselves show up in the
// differences.
TEST_F(SystemTimerTest, LatchedChannel0CountsFollowProcessorTime) {
  // Mode 2, count 0: the calibration's set-up.
  machine.ports().Out(0x43, 0x34);
  machine.ports().Out(0x40, 0);
  machine.ports().Out(0x40, 0);
  const uint16_t first = LatchChannel0();
  // A start value of 0 stands for 65536, and one count down from there is FFFFh.
  EXPECT_EQ(first, 0xFFFF) << "the latch command itself took one count";
  machine.SpendCpuTime(4496);
  const uint16_t second = LatchChannel0();
  // The time spent, and the two reads and the latch command of the second reading.
  EXPECT_EQ(static_cast<uint16_t>(first - second), 4496 + 3);
  // A latch holds its value however long the read waits.
  machine.ports().Out(0x43, 0x04);
  // The live count is taken right after the latch. The 100 counts spent next would show in the
  // bytes read if the latch did not hold.
  const uint16_t at_latch = machine.timer().pit().CurrentCount(0);
  machine.SpendCpuTime(100);
  uint8_t low = machine.ports().In(0x40);
  uint8_t high = machine.ports().In(0x40);
  EXPECT_EQ(static_cast<uint16_t>(low | high << 8), at_latch);
}

TEST_F(SystemTimerTest, ProcessorTimeRaisesTheTicksThatFallDue) {
  const uint32_t before = timer.TickCount();
  machine.DisableInterrupts();
  // Three full ticks and 10 counts over; the remainder is too short for a fourth.
  machine.SpendCpuTime(3 * 65536 + 10);
  EXPECT_EQ(timer.TickCount(), before) << "held back while interrupts are off";
  machine.EnableInterrupts();
  EXPECT_EQ(timer.TickCount(), before + 3);
  machine.SpendCpuTime(65536);
  // Another 65536 counts give exactly one more tick, so the ticks held back earlier are not raised
  // twice.
  EXPECT_EQ(timer.TickCount(), before + 4);
}

// An idle call on the stepped clock moves it on by one tick. The time-slice release also clears AL
// to say that it was handled, while a function not taken leaves both AX and the clock as they
// were.
TEST_F(SystemTimerTest, IdleServicesWaitForTheNextTick) {
  struct Case {
    const char* name;
    uint8_t vector;
    uint16_t ax;
    uint16_t ax_after;
    uint32_t ticks;
  };
  const Case cases[] = {
      {"DOS idle", 0x28, 0x0000, 0x0000, 1},
      {"time-slice release", 0x2F, 0x1680, 0x1600, 1},
      {"other multiplex function passes on", 0x2F, 0x1600, 0x1600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t before = timer.TickCount();
    Registers r;
    r.ax = c.ax;
    machine.Interrupt(c.vector, r);
    EXPECT_EQ(r.ax, c.ax_after);
    EXPECT_EQ(timer.TickCount(), before + c.ticks);
  }
}

TEST(SystemTimerWithoutMultitasker, TimeSliceReleaseIsNotTaken) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.multitasker = false;
  Machine machine(p);
  Registers r;
  r.ax = 0x1680;
  machine.Interrupt(0x2F, r);
  // AL keeps the function's 80h, which tells the program that nobody took the call.
  EXPECT_EQ(r.al(), 0x80);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A clock that moves by itself, as the host's does, but only when the test says so.
class MovingClock : public ClockSource {
 public:
  // The count stays with the test, which moves the clock by changing it; the clock only points to
  // it, so it has to last as long as the clock is used.
  explicit MovingClock(uint64_t* counts) : counts_(counts) {}
  uint64_t ElapsedCounts() const override { return *counts_; }
  int64_t LocalSeconds(uint64_t) const override { return 0; }
  // With this false, a poll raises the ticks that ElapsedCounts calls for, not one tick per poll.
  bool stepped() const override { return false; }

 private:
  uint64_t* counts_;
};

TEST(SystemTimerHostClock, TicksFollowTheClockAndALongStopIsDropped) {
  testing_support::TempDir dir;
  Machine machine(testing_support::TestProfile(dir.path()));
  SystemTimer& timer = machine.timer();
  uint64_t counts = 0;
  // The timer takes ownership of the clock, and the test keeps its hold on the time through
  // counts.
  timer.SetSource(std::make_unique<MovingClock>(&counts));
  const uint64_t raised = timer.ticks_raised();
  machine.Poll();
  EXPECT_EQ(timer.ticks_raised(), raised) << "a clock that did not move raises nothing";
  // Three full ticks and 30000 counts, which are not enough for a fourth.
  counts = 65536 * 3 + 30000;
  machine.Poll();
  EXPECT_EQ(timer.ticks_raised(), raised + 3);
  // A day's stop raises at most 100 seconds of ticks, then the tick goes on from now.
  counts += uint64_t{kTicksPerDay} * 65536;
  machine.Poll();
  // 100 seconds at about 18.2 ticks each are 1820 ticks.
  EXPECT_EQ(timer.ticks_raised(), raised + 3 + 1820);
  machine.Poll();
  // The rest of the day is dropped, not raised bit by bit at later polls.
  EXPECT_EQ(timer.ticks_raised(), raised + 3 + 1820);
  counts += 65536;
  machine.Poll();
  EXPECT_EQ(timer.ticks_raised(), raised + 3 + 1820 + 1);
}

TEST(SystemTimerHostClock, IdleSleepsUntilTheNextTick) {
  testing_support::TempDir dir;
  Machine machine(testing_support::TestProfile(dir.path()));
  SystemTimer& timer = machine.timer();
  uint64_t counts = 0;
  timer.SetSource(std::make_unique<MovingClock>(&counts));
  // Half a tick has passed, so the idle call has the other half to wait.
  counts = 65536 / 2;
  std::vector<std::chrono::nanoseconds> waits;
  // Stands in for the real sleep: it records the wait asked for and moves the clock to the next
  // tick, as the host's time would move meanwhile.
  timer.SetIdleWait([&](std::chrono::nanoseconds ns) {
    waits.push_back(ns);
    counts = 65536;  // the host's time moves while the program sleeps
  });
  const uint64_t raised = timer.ticks_raised();
  Registers r;
  machine.Interrupt(0x28, r);
  // Stops the test here if there was no wait, since the first one is read next.
  ASSERT_EQ(waits.size(), 1u);
  // Half a tick: 32768 counts of 838 ns.
  EXPECT_NEAR(static_cast<double>(waits[0].count()), 32768 * 1e9 / kTimerHz, 1000);
  // The tick that ended the wait is raised before the idle call returns, without another poll.
  EXPECT_EQ(timer.ticks_raised(), raised + 1);
}

}  // namespace
}  // namespace platform
