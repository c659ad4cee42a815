// The programmable interval timer on ports 40h-43h: channel 0 drives the tick, channel 2 the
// speaker. Counts follow the machine's time (timer counts at 1193180 Hz), so a latched read
// taken before and after a stretch of modelled code tells how long that code ran.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class PortBus;

// Control word (port 43h): bits 7-6 channel, 5-4 access, 3-1 mode, 0 BCD counting.
enum class TimerAccess : uint8_t { Latch = 0, LowByte = 1, HighByte = 2, LowThenHigh = 3 };

class IntervalTimer {
 public:
  static constexpr uint16_t kChannel0Port = 0x40;
  static constexpr uint16_t kChannel2Port = 0x42;
  static constexpr uint16_t kControlPort = 0x43;

  // now: the machine's time in timer counts; bus_cycle: spends the time of one access to the
  // timer's ports (an I/O cycle on the bus takes about one timer count), so that a count loaded
  // and read back at once has moved on, as on the chip.
  IntervalTimer(PortBus& ports, std::function<uint64_t()> now, std::function<void()> bus_cycle);

  // Called when a channel's count has been loaded (0 and 2), or a control word stopped it.
  void SetListener(int channel, std::function<void()> listener);

  // The reload value (1 to 65536) of a counting channel; nullopt while it waits for its count.
  std::optional<uint32_t> Reload(int channel) const;
  uint8_t Mode(int channel) const;
  // The time the current count was loaded.
  uint64_t LoadedAt(int channel) const;
  // The value a read of the counter would give now.
  uint16_t CurrentCount(int channel) const;

 private:
  struct Channel {
    TimerAccess access = TimerAccess::LowThenHigh;
    uint8_t mode = 3;
    bool counting = false;
    uint32_t reload = 0x10000;
    uint64_t loaded_at = 0;
    bool write_high_next = false;
    uint8_t low_written = 0;
    std::optional<uint16_t> latched;
    bool read_high_next = false;
    std::function<void()> listener;
  };

  uint8_t Read(int channel);
  void Write(int channel, uint8_t value);
  void Control(uint8_t value);
  void Load(Channel& c, uint16_t value);

  std::function<uint64_t()> now_;
  std::function<void()> bus_cycle_;
  std::array<Channel, 3> channels_{};
};

}  // namespace platform
