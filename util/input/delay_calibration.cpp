// The calibration measures a block of AAM instructions ended by a far return, called far with
// interrupts held back, between two latched reads of timer channel 0; the call alone (the block
// with a far return in front) is measured first and taken off.
#include "util/input/delay_calibration.h"

#include <algorithm>
#include <array>

#include "platform/machine/machine.h"
#include "util/input/interrupt_hold.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/library.h"
#include "util/probes/processor_probes.h"

namespace util {

namespace {

constexpr uint8_t kAam[] = {0xD4, 0x0A};
constexpr uint8_t kRetf = 0xCB;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTimerChannel0 = 0x40;
constexpr uint16_t kNoRateBase = 600;

// The dividend of the rate per class index 0 to 5.
constexpr std::array<uint32_t, 6> kRateDividend{14665808, 18823280, 18823280, 15642208, 16619840, 14724032};

int ClassIndex(int16_t code) {
  if (code > 484) return 5;
  if (code > 384) return 4;
  if (code > 285) return 3;
  if (code > 185) return 2;
  if (code > 85) return 1;
  return 0;
}

uint16_t LatchChannel0(platform::Machine& m) {
  m.ports().Out(kTimerControl, 0x04);
  const uint8_t low = m.ports().In(kTimerChannel0);
  const uint8_t high = m.ports().In(kTimerChannel0);
  return static_cast<uint16_t>(low | high << 8);
}

uint16_t MeasureOnce(platform::Machine& m, platform::FarPtr block) {
  InterruptHold hold(m);
  // Mode 2 with count 0: the tick rate stays 18.2 a second.
  m.ports().Out(kTimerControl, 0x34);
  m.ports().Out(kTimerChannel0, 0);
  m.ports().Out(kTimerChannel0, 0);
  const uint16_t first = LatchChannel0(m);
  platform::Registers r;
  m.FarCall(block, r);
  const uint16_t second = LatchChannel0(m);
  const auto elapsed = static_cast<uint16_t>(first - second);
  return second > first ? static_cast<uint16_t>(~elapsed) : elapsed;
}

// The mean of the middle four of 20 sorted measurements.
uint32_t MiddleMean(platform::Machine& m, platform::FarPtr block) {
  std::array<uint16_t, 20> samples{};
  for (auto& s : samples) s = MeasureOnce(m, block);
  std::sort(samples.begin(), samples.end());
  uint32_t sum = 0;
  for (int i = 8; i < 12; ++i) sum += samples[i];
  return sum / 4;
}

}  // namespace

uint16_t MeasureLoopRate(Library& lib, int16_t processor_code) {
  const int index = ClassIndex(processor_code);
  const bool small = index == 1 || index == 2;
  const uint32_t instructions = small ? 2047 : 8191;
  const uint16_t paragraphs = small ? 256 : 1024;
  // The block is borrowed inside a tune, and tunes leave LibError to the caller's last error.
  const int16_t kept_error = lib.LibError;
  const uint16_t segment = AllocDosBlock(lib, paragraphs);
  if (segment == 0) {
    lib.LibError = kept_error;
    return 0;
  }

  platform::Machine& m = lib.machine();
  const platform::FarPtr block{segment, 0};
  const uint32_t at = block.Linear();
  for (uint32_t i = 0; i < instructions; ++i) {
    m.memory().Write8(at + 2 * i, kAam[0]);
    m.memory().Write8(at + 2 * i + 1, kAam[1]);
  }
  m.memory().Write8(at + 2 * instructions, kRetf);
  m.memory().Write8(at, kRetf);
  const uint32_t baseline = MiddleMean(m, block);
  m.memory().Write8(at, kAam[0]);
  const uint32_t whole = MiddleMean(m, block);
  FreeDosBlock(lib, segment);
  lib.LibError = kept_error;

  // A run no longer than the call itself, or a quotient beyond 16 bits, gives the largest count
  // rather than a division by zero or a wrapped one.
  if (whole <= baseline) return 0xFFFF;
  return static_cast<uint16_t>(std::min<uint32_t>(kRateDividend[index] / (whole - baseline), 0xFFFF));
}

uint16_t CalibrateDelay(Library& lib) {
  lib.sound.loop_rate = MeasureLoopRate(lib, ProcessorClass(lib));
  return lib.sound.loop_rate;
}

void CalibrateWhenNeeded(Library& lib) {
  if (lib.sound.default_note_loops != 0) return;
  CalibrateDelay(lib);
  uint32_t base = lib.sound.loop_rate != 0 ? lib.sound.loop_rate : kNoRateBase;
  const int16_t code = ProcessorClass(lib);
  if (code > 200) base *= 2;
  if (code > 300) base *= 2;
  base = std::min<uint32_t>(base, 0xFFFF);
  lib.sound.calibrated_loops = static_cast<uint16_t>(base);
  lib.sound.default_note_loops = static_cast<uint16_t>(base / 14);
}

uint32_t CalibratedLoopCount(Library& lib) {
  CalibrateWhenNeeded(lib);
  return lib.sound.calibrated_loops;
}

}  // namespace util
