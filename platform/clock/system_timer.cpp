// The tick and the BIOS clock service. Ticks are raised at poll points for every channel-0
// period that has passed; a stepped clock moves to the next tick edge at each poll first.
#include "platform/clock/system_timer.h"

#include <thread>

#include "platform/clock/dos_clock.h"
#include "platform/clock/idle_services.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// After the host stopped the process for a while, ticks beyond this many are dropped rather
// than raised in one burst, as a PC loses ticks that come while interrupts are held off.
constexpr int kMaxCatchUpTicks = 1820;

uint8_t ToBcd(int v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); }
bool IsBcd(uint8_t v) { return (v & 0x0F) <= 9 && (v >> 4) <= 9; }
int FromBcd(uint8_t v) { return (v >> 4) * 10 + (v & 0x0F); }

}  // namespace

SystemTimer::SystemTimer(Machine& machine)
    : machine_(machine),
      source_(MakeClockSource(machine.profile().clock)),
      idle_wait_([](std::chrono::nanoseconds ns) { std::this_thread::sleep_for(ns); }),
      pit_(machine.ports(), [this] { return NowCounts(); }, [this] { ++added_counts_; }),
      cmos_(machine.ports(), [this] { return LocalSeconds(); }) {
  pit_.SetListener(0, [this] { RestartTickPhase(); });
  RestartTickPhase();
  // The BIOS sets the tick count from the real-time clock when it starts (rounded up, so that
  // the time read back from the count is not a moment early).
  const CivilTime now = cmos_.Now();
  const uint64_t seconds = uint64_t(now.hour) * 3600 + now.minute * 60 + now.second;
  SetTickCount(static_cast<uint32_t>((seconds * kTimerHz + 65535) / 65536));

  machine_.Hook(0x08, "BIOS timer tick", [this](Registers&) { TimerTick(); });
  machine_.Hook(0x1A, "BIOS clock", [this](Registers& r) { ClockService(r); });
  machine_.AddPollHook([this] { OnPoll(); });
  // Modelled code runs with the timer going: ticks that fall due meanwhile are raised (and wait
  // while interrupts are held back).
  machine_.SetCpuTimeSink([this](uint32_t counts) {
    added_counts_ += counts;
    RaiseDueTicks();
  });
  idle_ = std::make_unique<IdleServices>(machine_, *this);
}

SystemTimer::~SystemTimer() = default;

uint64_t SystemTimer::NowCounts() const { return source_base_ + added_counts_ + source_->ElapsedCounts(); }

void SystemTimer::SetSource(std::unique_ptr<ClockSource> source) {
  source_base_ = NowCounts();
  added_counts_ = 0;
  source_ = std::move(source);
}

uint64_t SystemTimer::TickPeriod() const { return pit_.Reload(0).value_or(0x10000); }

void SystemTimer::RestartTickPhase() {
  // A channel that waits for its count raises nothing; the phase starts when the count is loaded.
  next_tick_ = (pit_.Reload(0) ? pit_.LoadedAt(0) : NowCounts()) + TickPeriod();
}

void SystemTimer::Step(uint32_t ticks) {
  for (uint32_t i = 0; i < ticks; ++i) {
    const uint64_t now = NowCounts();
    if (now < next_tick_) added_counts_ += next_tick_ - now;
    RaiseDueTicks();
  }
}

void SystemTimer::OnPoll() {
  if (source_->stepped() && NowCounts() < next_tick_) added_counts_ += next_tick_ - NowCounts();
  RaiseDueTicks();
}

void SystemTimer::RaiseDueTicks() {
  int raised = 0;
  for (uint64_t now = NowCounts(); now >= next_tick_; now = NowCounts()) {
    const uint64_t period = TickPeriod();
    if (raised == kMaxCatchUpTicks) {
      next_tick_ = now + period - (now - next_tick_) % period;
      break;
    }
    next_tick_ += period;
    ++ticks_raised_;
    ++raised;
    machine_.RaiseHardwareInterrupt(0x08);
  }
}

void SystemTimer::IdleUntilNextTick() {
  if (!source_->stepped()) {
    const uint64_t now = NowCounts();
    if (now < next_tick_) {
      const uint64_t counts = next_tick_ - now;
      idle_wait_(std::chrono::nanoseconds(counts * 1000000000ull / kTimerHz));
    }
  }
  machine_.Poll();
}

uint32_t SystemTimer::TickCount() const { return machine_.memory().Read32(bda::kTickCount); }

void SystemTimer::SetTickCount(uint32_t ticks) {
  machine_.memory().Write32(bda::kTickCount, ticks % kTicksPerDay);
  machine_.memory().Write8(bda::kMidnightFlag, 0);
}

void SystemTimer::TimerTick() {
  MemoryImage& m = machine_.memory();
  uint32_t ticks = m.Read32(bda::kTickCount) + 1;
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    m.Write8(bda::kMidnightFlag, 1);
  }
  m.Write32(bda::kTickCount, ticks);
  Registers user;
  machine_.Interrupt(0x1C, user);
}

void SystemTimer::ClockService(Registers& r) {
  MemoryImage& m = machine_.memory();
  switch (r.ah()) {
    case 0x00: {  // read the tick count; reading clears the midnight flag
      const uint32_t ticks = m.Read32(bda::kTickCount);
      r.cx = static_cast<uint16_t>(ticks >> 16);
      r.dx = static_cast<uint16_t>(ticks);
      r.set_al(m.Read8(bda::kMidnightFlag));
      m.Write8(bda::kMidnightFlag, 0);
      return;
    }
    case 0x01: SetTickCount(uint32_t{r.cx} << 16 | r.dx); return;
    case 0x02: {  // real-time clock time, BCD
      const CivilTime t = cmos_.Now();
      r.set_ch(ToBcd(t.hour));
      r.set_cl(ToBcd(t.minute));
      r.set_dh(ToBcd(t.second));
      r.set_dl(0);
      r.set_carry(false);
      return;
    }
    case 0x03: {
      if (!IsBcd(r.ch()) || !IsBcd(r.cl()) || !IsBcd(r.dh()) || FromBcd(r.ch()) > 23 ||
          FromBcd(r.cl()) > 59 || FromBcd(r.dh()) > 59) {
        r.set_carry(true);
        return;
      }
      CivilTime t = cmos_.Now();
      t.hour = FromBcd(r.ch());
      t.minute = FromBcd(r.cl());
      t.second = FromBcd(r.dh());
      cmos_.Set(t);
      r.set_carry(false);
      return;
    }
    case 0x04: {  // real-time clock date, BCD
      const CivilTime t = cmos_.Now();
      r.set_ch(ToBcd(t.year / 100));
      r.set_cl(ToBcd(t.year % 100));
      r.set_dh(ToBcd(t.month));
      r.set_dl(ToBcd(t.day));
      r.set_carry(false);
      return;
    }
    case 0x05: {
      if (!IsBcd(r.ch()) || !IsBcd(r.cl()) || !IsBcd(r.dh()) || !IsBcd(r.dl())) {
        r.set_carry(true);
        return;
      }
      CivilTime t = cmos_.Now();
      const int year = FromBcd(r.ch()) * 100 + FromBcd(r.cl());
      if (!IsValidDate(year, FromBcd(r.dh()), FromBcd(r.dl()))) {
        r.set_carry(true);
        return;
      }
      t.year = year;
      t.month = FromBcd(r.dh());
      t.day = FromBcd(r.dl());
      cmos_.Set(t);
      r.set_carry(false);
      return;
    }
    default: r.set_carry(true); return;
  }
}

void SystemTimer::ProvideDosServices() {
  if (!dos_clock_) dos_clock_ = std::make_unique<DosClock>(machine_);
}

}  // namespace platform
