// Playing notes on timer channel 2. Every tune starts on a tick edge, so that tick durations
// are whole ticks; the speaker bits are switched on only with the sound switch on, and always
// switched off at the end.
#include "util/input/tunes.h"

#include "platform/machine/machine.h"
#include "util/input/built_in_tunes.h"
#include "util/input/delay_calibration.h"
#include "util/input/interrupt_hold.h"
#include "util/input/tick_wait.h"
#include "util/lib/library.h"

namespace util {

namespace {

constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kSpeakerPort = 0x61;
constexpr uint8_t kSpeakerBits = 0x03;  // timer gate and speaker data
// Channel 2, low byte then high byte, square wave.
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint16_t kLowestFrequency = 19;
constexpr uint16_t kLongestTickDuration = 19;

void SpeakerOn(Library& lib) {
  if (!lib.sound_on) return;
  platform::Machine& m = lib.machine();
  InterruptHold hold(m);
  m.ports().Out(kTimerControl, kChannel2SquareWave);
  m.ports().Out(kSpeakerPort, static_cast<uint8_t>(m.ports().In(kSpeakerPort) | kSpeakerBits));
}

void SpeakerOff(Library& lib) {
  platform::Machine& m = lib.machine();
  InterruptHold hold(m);
  m.ports().Out(kSpeakerPort, static_cast<uint8_t>(m.ports().In(kSpeakerPort) & ~kSpeakerBits));
}

void EmptyLoop(Library& lib, uint32_t rounds) {
  platform::Machine& m = lib.machine();
  m.SpendCpuTime(m.cpu().EmptyLoopCostCounts(rounds));
}

// Steps 1 to 3 of every tune.
void StartTune(Library& lib) {
  WaitTickEdge(lib);
  SpeakerOn(lib);
  CalibrateWhenNeeded(lib);
}

void PlayNote(Library& lib, uint16_t frequency, uint16_t duration) {
  if (frequency < kLowestFrequency) return;
  platform::Machine& m = lib.machine();
  const uint16_t divisor = ToneDivisor(frequency);
  m.ports().Out(kTimerChannel2, static_cast<uint8_t>(divisor));
  m.ports().Out(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  if (duration == 0) {
    EmptyLoop(lib, lib.sound.default_note_loops);
  } else if (duration <= kLongestTickDuration) {
    WaitTicksFrom(lib, ReadTickCount(lib), duration);
  } else {
    EmptyLoop(lib, duration);
  }
}

void PlayNotes(Library& lib, std::span<const uint16_t> table) {
  if (table.empty()) return;
  const size_t notes = std::min<size_t>(table[0], (table.size() - 1) / 2);
  for (size_t k = 0; k < notes; ++k) PlayNote(lib, table[1 + 2 * k], table[2 + 2 * k]);
}

}  // namespace

uint16_t ToneDivisor(uint16_t frequency_hz) {
  // The timer's input clock is 1193181.67 Hz; its whole part gives a 19 Hz note the divisor
  // 62799.
  return static_cast<uint16_t>(1193181u / frequency_hz);
}

void SoundOn(Library& lib) { lib.sound_on = true; }
void SoundOff(Library& lib) { lib.sound_on = false; }

void PlayTune(Library& lib, std::span<const uint16_t> table) {
  StartTune(lib);
  PlayNotes(lib, table);
  SpeakerOff(lib);
}

void PlayBuiltInTune(Library& lib, int16_t n) {
  StartTune(lib);
  if (n != 0) PlayNotes(lib, FindBuiltInTune(n));
  SpeakerOff(lib);
}

void PlaySweep(Library& lib, uint16_t start, uint16_t end, int16_t step, uint16_t duration) {
  lib.sound.sweep_start = start;
  lib.sound.sweep_end = end;
  lib.sound.sweep_step = step;
  StartTune(lib);
  // A step that never meets the end stops once every 16-bit frequency was played.
  uint16_t f = start;
  for (uint32_t played = 0; played <= 0xFFFF; ++played) {
    PlayNote(lib, f, duration);
    f = static_cast<uint16_t>(f + step);
    if (f == end || step == 0) break;
  }
  SpeakerOff(lib);
}

void Sweep800to350(Library& lib, uint16_t duration) { PlaySweep(lib, 800, 350, -10, duration); }
void Sweep1500to200(Library& lib, uint16_t duration) { PlaySweep(lib, 1500, 200, -10, duration); }
void Sweep350to800(Library& lib, uint16_t duration) { PlaySweep(lib, 350, 800, 10, duration); }
void Sweep200to1500(Library& lib, uint16_t duration) { PlaySweep(lib, 200, 1500, 10, duration); }

}  // namespace util
