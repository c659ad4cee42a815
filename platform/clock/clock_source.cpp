// The host clock reads CLOCK_MONOTONIC for elapsed time and the local time zone for the wall
// clock; the stepped clock counts what it was given.
#include "platform/clock/clock_source.h"

#include <ctime>

namespace platform {

namespace {

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

}  // namespace

HostClock::HostClock() : start_ns_(MonotonicNs()) {}

uint64_t HostClock::ElapsedCounts() const {
  const auto ns = static_cast<uint64_t>(MonotonicNs() - start_ns_);
  // Split so that the product never overflows.
  return ns / 1000000000u * kTimerHz + ns % 1000000000u * kTimerHz / 1000000000u;
}

int64_t HostClock::LocalSeconds(uint64_t) const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SecondsFromCivil(CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, local.tm_sec});
}

SteppedClock::SteppedClock(CivilTime start) : start_seconds_(SecondsFromCivil(start)) {}

int64_t SteppedClock::LocalSeconds(uint64_t machine_counts) const {
  return start_seconds_ + static_cast<int64_t>(machine_counts / kTimerHz);
}

std::unique_ptr<ClockSource> MakeClockSource(ClockMode mode) {
  if (mode == ClockMode::Stepped) return std::make_unique<SteppedClock>();
  return std::make_unique<HostClock>();
}

}  // namespace platform
