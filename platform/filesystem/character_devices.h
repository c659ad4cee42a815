// The character devices that DOS finds under any directory and with any extension: NUL, CON,
// PRN, LPT1-LPT4, AUX, COM1-COM4, CLOCK$ and, when an expanded-memory manager is present,
// EMMXXXX0.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

enum class DeviceKind : uint8_t {
  None,  // a disk file
  Nul,
  Con,
  Lpt1,
  Lpt2,
  Lpt3,
  Lpt4,
  Com1,
  Com2,
  Com3,
  Com4,
  Clock,
  Emm,
};

// The device a path's last component names: its name before any extension, in any case.
// None when it names no device (EMMXXXX0 only names one when the manager is there).
DeviceKind DeviceFromComponent(std::string_view component, bool ems_present);

// Device information word of IOCTL 4400h without the raw bit (bit 5).
uint16_t DeviceInfoWord(DeviceKind kind);

// The printer port (0 = LPT1) of a printer device, or -1.
int PrinterPort(DeviceKind kind);

}  // namespace platform
