// Timer ticks come from the BIOS tick count (18.2065 per second) and wrap at midnight.
#include "util/forms/timer.h"

namespace forms {

namespace {
constexpr uint32_t kTicksPerDay = 0x1800B0;
constexpr double kMsPerTick = 1000.0 / 18.2065;
}  // namespace

Timer::Timer(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::Timer, std::move(name), container) {
  SetVisible(false);
}

void Timer::SetInterval(int ms) {
  interval_ms_ = ms;
  armed_ = false;
}

bool Timer::Due(uint32_t now) {
  if (!Enabled() || interval_ms_ <= 0) {
    armed_ = false;
    return false;
  }
  if (!armed_) {
    armed_ = true;
    start_tick_ = now;
    return false;
  }
  uint32_t elapsed = now >= start_tick_ ? now - start_tick_ : now + kTicksPerDay - start_tick_;
  return elapsed * kMsPerTick >= interval_ms_;
}

}  // namespace forms
