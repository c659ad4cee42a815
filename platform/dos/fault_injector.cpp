// The fault switch that DOS services consult before they act.
#include "platform/dos/fault_injector.h"

namespace platform {

DosError DosErrorForDevice(DeviceError error) {
  // DOS reports a failed device operation as 19 (write protect) + the device code.
  if (error == DeviceError::InvalidDiskChange) return DosError::WrongDisk;
  return static_cast<DosError>(19 + static_cast<uint16_t>(error));
}

std::optional<DeviceFault> FaultInjector::TakeFor(uint8_t function) {
  if (!armed_ || (armed_->function && *armed_->function != function)) return std::nullopt;
  if (armed_->calls_to_pass > 0) {
    --armed_->calls_to_pass;
    return std::nullopt;
  }
  std::optional<DeviceFault> fault = armed_;
  armed_.reset();
  return fault;
}

}  // namespace platform
