// Faults that tests inject into the machine's DOS: a device error that the next DOS call meets.
// DOS services ask the injector before they act; the kernel's dispatcher does so for every call,
// so a service needs to ask only when it wants a fault of its own at a later point.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/dos/dos_error.h"

namespace platform {

struct DeviceFault {
  DeviceError error = DeviceError::GeneralFailure;
  bool writing = false;
  uint8_t drive = 2;  // 0 = A:
  bool character_device = false;
  // The code the call fails with when the handler answers Fail; empty: the code DOS gives for
  // the device error (19 + the device code, 34 for an invalid disk change).
  std::optional<DosError> dos_error{};
  // DOS carries on and reports success even though the handler saw the device error.
  bool dos_reports_success = false;
  // Only a call of this function (AH) meets the fault; empty: the next call of any function.
  std::optional<uint8_t> function{};
  // This many calls that would meet the fault pass first (so a test can fail the third write).
  int calls_to_pass = 0;
};

// The DOS error code that a failed call returns for a device error.
DosError DosErrorForDevice(DeviceError error);

class FaultInjector {
 public:
  // Arms one fault; it replaces a fault that is armed and not met yet.
  void InjectDeviceError(DeviceFault fault) { armed_ = fault; }
  void Clear() { armed_.reset(); }
  bool armed() const { return armed_.has_value(); }

  // Takes the armed fault when a call of this function meets it.
  std::optional<DeviceFault> TakeFor(uint8_t function);

 private:
  std::optional<DeviceFault> armed_;
};

}  // namespace platform
