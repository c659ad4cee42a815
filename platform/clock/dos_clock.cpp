// DOS date and time over the BIOS clock service.
#include "platform/clock/dos_clock.h"

#include "platform/clock/civil_time.h"
#include "platform/clock/clock_source.h"
#include "platform/clock/system_timer.h"
#include "platform/dos/dos_kernel.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

uint8_t ToBcd(int v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); }

// A tick is 65536 timer counts.
constexpr uint64_t kCountsPerTick = 65536;

}  // namespace

DosClock::DosClock(Machine& machine) : machine_(machine) {
  // The real-time clock gives only the starting date. From here on days_ moves through ReadTicks
  // and SetDate alone.
  const CivilTime now = machine_.timer().cmos().Now();
  days_ = DaysFromCivil(now.year, now.month, now.day);
  DosKernel& dos = machine_.dos();
  dos.Provide(0x2A, [this](Registers& r) { GetDate(r); });
  dos.Provide(0x2B, [this](Registers& r) { SetDate(r); });
  dos.Provide(0x2C, [this](Registers& r) { GetTime(r); });
  dos.Provide(0x2D, [this](Registers& r) { SetTime(r); });
}

uint32_t DosClock::ReadTicks() {
  Registers r;
  r.set_ah(0x00);
  machine_.Interrupt(0x1A, r);
  // AL reports a midnight since the last read, and the BIOS clears its flag on reading. The day
  // has to be added here, or it would be lost.
  days_ += r.al();
  return uint32_t{r.cx} << 16 | r.dx;
}

void DosClock::GetDate(Registers& r) {
  // Called only for its effect on days_: the tick count is dropped, but a midnight not yet counted
  // must move the date first.
  ReadTicks();
  const CivilTime t = CivilFromSeconds(days_ * 86400);
  r.cx = static_cast<uint16_t>(t.year);
  r.set_dh(static_cast<uint8_t>(t.month));
  r.set_dl(static_cast<uint8_t>(t.day));
  r.set_al(static_cast<uint8_t>(DayOfWeek(days_)));
}

void DosClock::SetDate(Registers& r) {
  const int year = r.cx;
  // A refused date changes neither days_ nor the real-time clock.
  if (year < 1980 || year > 2099 || !IsValidDate(year, r.dh(), r.dl())) {
    r.set_al(0xFF);
    return;
  }
  ReadTicks();  // a pending midnight belongs to the old date
  days_ = DaysFromCivil(year, r.dh(), r.dl());
  // The BIOS takes the date in BCD with the century apart: 2026 goes in as CH 0x20 and CL 0x26.
  Registers bios;
  bios.set_ah(0x05);
  bios.set_ch(ToBcd(year / 100));
  bios.set_cl(ToBcd(year % 100));
  bios.set_dh(ToBcd(r.dh()));
  bios.set_dl(ToBcd(r.dl()));
  machine_.Interrupt(0x1A, bios);
  r.set_al(0);
}

void DosClock::GetTime(Registers& r) {
  const uint64_t ticks = ReadTicks();
  // Multiplying before dividing keeps the fraction of a tick, and needs 64 bits: 65543 ticks give
  // 359998 hundredths, or 0:59:59.98.
  uint64_t hundredths = ticks * kCountsPerTick * 100 / kTimerHz;
  // Keeps a count at or past 24 hours from showing as hour 24; it reads as 23:59:59.99.
  if (hundredths >= 8640000) hundredths = 8639999;
  r.set_ch(static_cast<uint8_t>(hundredths / 360000));
  r.set_cl(static_cast<uint8_t>(hundredths / 6000 % 60));
  r.set_dh(static_cast<uint8_t>(hundredths / 100 % 60));
  r.set_dl(static_cast<uint8_t>(hundredths % 100));
}

void DosClock::SetTime(Registers& r) {
  if (r.ch() > 23 || r.cl() > 59 || r.dh() > 59 || r.dl() > 99) {
    r.set_al(0xFF);
    return;
  }
  // Setting the tick count clears the BIOS midnight flag, so a midnight already passed is added to
  // the date first.
  ReadTicks();
  // One second is 100 hundredths, about 18.2 ticks. Rounded down, 18 ticks would read back as
  // 0.98; the 19 ticks used read as 1.04, so the hundredths can still differ.
  const uint64_t hundredths = uint64_t{r.ch()} * 360000 + r.cl() * 6000u + r.dh() * 100u + r.dl();
  // Rounded up, so that the time read back is the time set.
  const auto ticks = static_cast<uint32_t>((hundredths * kTimerHz + kCountsPerTick * 100 - 1) / (kCountsPerTick * 100));
  Registers bios;
  bios.set_ah(0x01);
  bios.cx = static_cast<uint16_t>(ticks >> 16);
  bios.dx = static_cast<uint16_t>(ticks);
  machine_.Interrupt(0x1A, bios);
  // Starts from fresh registers so that nothing of the tick call is passed on. The real-time clock
  // gets whole seconds, without the hundredths.
  bios = Registers{};
  bios.set_ah(0x03);
  bios.set_ch(ToBcd(r.ch()));
  bios.set_cl(ToBcd(r.cl()));
  bios.set_dh(ToBcd(r.dh()));
  machine_.Interrupt(0x1A, bios);
  r.set_al(0);
}

}  // namespace platform
