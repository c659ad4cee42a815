// Where the machine's time comes from: the host's monotonic clock and local time, or a stepped
// test clock that stands still by itself and moves only as the timer steps it. The timer asks its
// source and nothing else.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/clock/civil_time.h"
#include "platform/machine/machine_profile.h"

namespace platform {

// The timer's input frequency.
inline constexpr uint32_t kTimerHz = 1193180;

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Timer counts that passed by themselves since the source started (0 for a stepped clock).
  virtual uint64_t ElapsedCounts() const = 0;
  // Local wall-clock time in seconds since 1970-01-01 00:00 local time; machine_counts is the
  // machine's own time (the source's time plus steps and processor time), which a stepped clock
  // follows.
  virtual int64_t LocalSeconds(uint64_t machine_counts) const = 0;
  // A stepped clock moves one tick at every waiting poll.
  virtual bool stepped() const = 0;
};

class HostClock : public ClockSource {
 public:
  HostClock();
  uint64_t ElapsedCounts() const override;
  int64_t LocalSeconds(uint64_t machine_counts) const override;
  bool stepped() const override { return false; }

 private:
  int64_t start_ns_;
};

// Starts at a fixed local time so that runs repeat exactly.
class SteppedClock : public ClockSource {
 public:
  static constexpr CivilTime kDefaultStart{2026, 6, 15, 10, 0, 0};

  explicit SteppedClock(CivilTime start = kDefaultStart);
  uint64_t ElapsedCounts() const override { return 0; }
  int64_t LocalSeconds(uint64_t machine_counts) const override;
  bool stepped() const override { return true; }

 private:
  int64_t start_seconds_;
};

std::unique_ptr<ClockSource> MakeClockSource(ClockMode mode);

}  // namespace platform
