// The system timer: the tick count at 0040:006C with the midnight flag, interrupt 08h (which
// counts the tick and calls 1Ch) raised at poll points, the BIOS clock service 1Ah, the
// interval timer and the real-time clock, and the idle wait. The clock source is injectable.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/clock/clock_source.h"
#include "platform/clock/cmos_clock.h"
#include "platform/clock/interval_timer.h"
#include "platform/machine/registers.h"

namespace platform {

class Machine;
class DosClock;
class IdleServices;

// 1573040 ticks make a day; at this count the BIOS starts again at 0 and sets the midnight flag.
inline constexpr uint32_t kTicksPerDay = 0x1800B0;

class SystemTimer {
 public:
  explicit SystemTimer(Machine& machine);
  ~SystemTimer();
  SystemTimer(const SystemTimer&) = delete;
  SystemTimer& operator=(const SystemTimer&) = delete;

  // The machine's time in timer counts: the source's own time, plus the steps of a stepped
  // clock, plus the processor time spent by modelled code.
  uint64_t NowCounts() const;
  // Timer interrupts raised since the machine started.
  uint64_t ticks_raised() const { return ticks_raised_; }
  bool stepped() const { return source_->stepped(); }

  // Moves time to the next tick edge and raises the tick, that many times (any clock source).
  void Step(uint32_t ticks = 1);
  // Replaces the clock source; the tick phase starts again from the new source's time.
  void SetSource(std::unique_ptr<ClockSource> source);
  int64_t LocalSeconds() const { return source_->LocalSeconds(NowCounts()); }

  // The BIOS tick count and midnight flag, as the data area holds them.
  uint32_t TickCount() const;
  void SetTickCount(uint32_t ticks);

  // Sleeps until the next tick or input instead of spinning (a stepped clock moves one tick),
  // then polls. The host's wait is a seam: the terminal supplies one that wakes on input.
  using IdleWait = std::function<void(std::chrono::nanoseconds)>;
  void SetIdleWait(IdleWait wait) { idle_wait_ = std::move(wait); }
  void IdleUntilNextTick();

  IntervalTimer& pit() { return pit_; }
  CmosClock& cmos() { return cmos_; }

  // DOS date and time (21h functions 2Ah-2Dh); called once the DOS kernel exists.
  void ProvideDosServices();

 private:
  void OnPoll();
  void RaiseDueTicks();
  void RestartTickPhase();
  uint64_t TickPeriod() const;
  void TimerTick();
  void ClockService(Registers& r);

  Machine& machine_;
  std::unique_ptr<ClockSource> source_;
  uint64_t source_base_ = 0;    // the machine time at which the current source started
  uint64_t added_counts_ = 0;   // steps and processor time
  uint64_t next_tick_ = 0;
  uint64_t ticks_raised_ = 0;
  IdleWait idle_wait_;
  IntervalTimer pit_;
  CmosClock cmos_;
  std::unique_ptr<IdleServices> idle_;
  std::unique_ptr<DosClock> dos_clock_;
};

}  // namespace platform
