// The PC speaker: timer channel 2 gated by port 61h (bit 0 the timer gate, bit 1 the speaker
// data). Every tone goes to a log that tests read; in a terminal the error cue rings the bell
// (the presenter supplies it) and every other tone is silent.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Machine;

// Port 61h bits that drive the speaker.
inline constexpr uint8_t kSpeakerGate = 0x01;
inline constexpr uint8_t kSpeakerData = 0x02;

struct Tone {
  uint32_t divisor = 0;    // channel 2's count (65536 for 0)
  uint64_t start_counts = 0, end_counts = 0;  // machine time in timer counts
  uint64_t start_tick = 0, end_tick = 0;      // timer interrupts raised so far
  bool sounding = false;   // still going: the end fields are not set yet

  uint32_t frequency_hz() const { return divisor ? 1193180 / divisor : 0; }
  uint64_t duration_ticks() const { return end_tick - start_tick; }
  uint64_t duration_counts() const { return end_counts - start_counts; }
};

// A change of the speaker bits of port 61h.
struct SpeakerSwitch {
  bool on = false;  // both bits set
  uint64_t at_counts = 0;
};

class Speaker {
 public:
  static constexpr uint16_t kPort = 0x61;
  // The error cue's pitch (80 Hz) rings the terminal bell.
  static constexpr uint32_t kBellDivisor = 1193180 / 80;

  explicit Speaker(Machine& machine);

  const std::vector<Tone>& tones() const { return tones_; }
  const std::vector<SpeakerSwitch>& switches() const { return switches_; }
  void ClearLog();
  bool enabled() const { return (port61_ & (kSpeakerGate | kSpeakerData)) == (kSpeakerGate | kSpeakerData); }

  // The terminal's bell; without one (headless) nothing rings, but the rings are counted.
  void SetBell(std::function<void()> bell) { bell_ = std::move(bell); }
  uint64_t bells_rung() const { return bells_rung_; }

 private:
  uint8_t ReadPort();
  void WritePort(uint8_t value);
  // Ends the tone that sounds and starts the one the hardware now makes, if any.
  void Update();
  std::optional<uint32_t> AudibleDivisor() const;

  Machine& machine_;
  uint8_t port61_ = 0;
  bool refresh_toggle_ = false;
  std::vector<Tone> tones_;
  std::vector<SpeakerSwitch> switches_;
  std::function<void()> bell_;
  uint64_t bells_rung_ = 0;
};

}  // namespace platform
