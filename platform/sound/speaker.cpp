// Speaker state follows every write that can change it: port 61h, and channel 2's control word
// and count. A new count while sounding is a new tone, so two equal notes in a row stay two.
#include "platform/sound/speaker.h"

#include "platform/clock/system_timer.h"
#include "platform/machine/machine.h"

namespace platform {

Speaker::Speaker(Machine& machine) : machine_(machine) {
  machine_.timer().pit().SetListener(2, [this] {
    // A control word or a count for channel 2: whatever sounded ends here.
    if (!tones_.empty() && tones_.back().sounding) {
      Tone& t = tones_.back();
      t.sounding = false;
      t.end_counts = machine_.timer().NowCounts();
      t.end_tick = machine_.timer().ticks_raised();
    }
    Update();
  });
  machine_.ports().Claim(kPort, kPort, [this](uint16_t) { return ReadPort(); },
                         [this](uint16_t, uint8_t v) { WritePort(v); });
}

void Speaker::ClearLog() {
  const bool keep = !tones_.empty() && tones_.back().sounding;
  Tone current = keep ? tones_.back() : Tone{};
  tones_.clear();
  switches_.clear();
  if (keep) tones_.push_back(current);
}

uint8_t Speaker::ReadPort() {
  // Bit 4 toggles with the memory refresh; programs time short waits by it.
  refresh_toggle_ = !refresh_toggle_;
  return static_cast<uint8_t>((port61_ & 0x0F) | (refresh_toggle_ ? 0x10 : 0));
}

void Speaker::WritePort(uint8_t value) {
  const bool was = enabled();
  port61_ = value;
  if (enabled() != was) switches_.push_back({enabled(), machine_.timer().NowCounts()});
  Update();
}

std::optional<uint32_t> Speaker::AudibleDivisor() const {
  if (!enabled()) return std::nullopt;
  return machine_.timer().pit().Reload(2);
}

void Speaker::Update() {
  const auto divisor = AudibleDivisor();
  SystemTimer& timer = machine_.timer();
  if (!tones_.empty() && tones_.back().sounding) {
    if (divisor && *divisor == tones_.back().divisor) return;
    Tone& t = tones_.back();
    t.sounding = false;
    t.end_counts = timer.NowCounts();
    t.end_tick = timer.ticks_raised();
  }
  if (!divisor) return;
  Tone t;
  t.divisor = *divisor;
  t.start_counts = timer.NowCounts();
  t.start_tick = timer.ticks_raised();
  t.sounding = true;
  tones_.push_back(t);
  if (t.divisor == kBellDivisor) {
    ++bells_rung_;
    if (bell_) bell_();
  }
}

}  // namespace platform
