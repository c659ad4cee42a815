// Counter arithmetic of the interval timer. Modes 2 and 3 reload and repeat; the one-shot modes
// count down once and wrap, as the chip does.
#include "platform/clock/interval_timer.h"

#include "platform/machine/port_bus.h"

namespace platform {

IntervalTimer::IntervalTimer(PortBus& ports, std::function<uint64_t()> now, std::function<void()> bus_cycle)
    : now_(std::move(now)), bus_cycle_(std::move(bus_cycle)) {
  // The BIOS leaves channel 0 in mode 3 with count 0 (65536: 18.2065 ticks a second).
  channels_[0].counting = true;
  ports.Claim(kChannel0Port, kControlPort,
              [this](uint16_t port) -> uint8_t {
                bus_cycle_();
                if (port == kControlPort) return 0xFF;
                return Read(port - kChannel0Port);
              },
              [this](uint16_t port, uint8_t value) {
                bus_cycle_();
                if (port == kControlPort)
                  Control(value);
                else
                  Write(port - kChannel0Port, value);
              });
}

void IntervalTimer::SetListener(int channel, std::function<void()> listener) {
  channels_.at(channel).listener = std::move(listener);
}

std::optional<uint32_t> IntervalTimer::Reload(int channel) const {
  const Channel& c = channels_.at(channel);
  if (!c.counting) return std::nullopt;
  return c.reload;
}

uint8_t IntervalTimer::Mode(int channel) const { return channels_.at(channel).mode; }

uint64_t IntervalTimer::LoadedAt(int channel) const { return channels_.at(channel).loaded_at; }

uint16_t IntervalTimer::CurrentCount(int channel) const {
  const Channel& c = channels_.at(channel);
  if (!c.counting) return static_cast<uint16_t>(c.reload);
  const uint64_t elapsed = now_() - c.loaded_at;
  switch (c.mode) {
    case 2:
      // N, N-1, ..., 1, then N again.
      return static_cast<uint16_t>(c.reload - elapsed % c.reload);
    case 3: {
      // Counts down by two, twice a period.
      const uint32_t half = c.reload / 2 ? c.reload / 2 : 1;
      return static_cast<uint16_t>(c.reload - 2 * (elapsed % half));
    }
    default: return static_cast<uint16_t>(c.reload - elapsed);
  }
}

uint8_t IntervalTimer::Read(int channel) {
  if (channel == 1) return 0xFF;  // memory refresh: nobody reads it
  Channel& c = channels_[channel];
  const uint16_t value = c.latched ? *c.latched : CurrentCount(channel);
  switch (c.access) {
    case TimerAccess::LowByte:
      c.latched.reset();
      return static_cast<uint8_t>(value);
    case TimerAccess::HighByte:
      c.latched.reset();
      return static_cast<uint8_t>(value >> 8);
    default:
      if (!c.read_high_next) {
        c.read_high_next = true;
        return static_cast<uint8_t>(value);
      }
      c.read_high_next = false;
      c.latched.reset();
      return static_cast<uint8_t>(value >> 8);
  }
}

void IntervalTimer::Write(int channel, uint8_t value) {
  if (channel == 1) return;
  Channel& c = channels_[channel];
  switch (c.access) {
    case TimerAccess::LowByte: Load(c, value); break;
    case TimerAccess::HighByte: Load(c, static_cast<uint16_t>(value << 8)); break;
    default:
      if (!c.write_high_next) {
        c.low_written = value;
        c.write_high_next = true;
      } else {
        c.write_high_next = false;
        Load(c, static_cast<uint16_t>(c.low_written | (value << 8)));
      }
  }
}

void IntervalTimer::Load(Channel& c, uint16_t value) {
  c.reload = value == 0 ? 0x10000 : value;
  c.counting = true;
  c.loaded_at = now_();
  if (c.listener) c.listener();
}

void IntervalTimer::Control(uint8_t value) {
  const int channel = value >> 6;
  if (channel == 3 || channel == 1) return;  // read-back and the refresh channel: not modelled
  Channel& c = channels_[channel];
  const auto access = static_cast<TimerAccess>((value >> 4) & 3);
  if (access == TimerAccess::Latch) {
    // A second latch before the first was read keeps the first.
    if (!c.latched) c.latched = CurrentCount(channel);
    c.read_high_next = false;
    return;
  }
  c.access = access;
  // Modes 6 and 7 are 2 and 3 again.
  uint8_t mode = (value >> 1) & 7;
  c.mode = mode >= 6 ? static_cast<uint8_t>(mode - 4) : mode;
  c.counting = false;
  c.latched.reset();
  c.write_high_next = false;
  c.read_high_next = false;
  if (c.listener) c.listener();
}

}  // namespace platform
