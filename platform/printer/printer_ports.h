// The parallel printer ports LPT1-LPT4: the port table in the BIOS data area (0408h) and the
// time-out bytes (0478h), the data, status and control registers at each base port, and the BIOS
// printer service (interrupt 17h). Each port's output goes to the sink its profile names; its
// status can be scripted by tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/machine/registers.h"
#include "platform/printer/printer_sink.h"

namespace platform {

class Machine;

// The status register (base + 1) as the port reads it: bit 7 not busy, bit 6 acknowledge
// (low during the pulse), bit 5 paper out, bit 4 selected (on line), bit 3 no error; bits 0-2
// are not driven and read 1. The named states are the readings of a typical printer.
enum class PrinterState : uint8_t {
  Ready = 0xDF,
  Busy = 0x5F,
  OffLine = 0xC7,
  OutOfPaper = 0xF7,
};

// The status byte that interrupt 17h returns in AH: bit 0 time-out, bit 3 I/O error, bit 4
// selected, bit 5 out of paper, bit 6 acknowledge, bit 7 not busy.
enum class PrinterBiosStatus : uint8_t {
  TimeOut = 0x01,
  IoError = 0x08,
  Selected = 0x10,
  OutOfPaper = 0x20,
  Acknowledge = 0x40,
  NotBusy = 0x80,
};

class PrinterPorts {
 public:
  static constexpr std::array<uint16_t, 4> kBasePorts{0x378, 0x278, 0x3BC, 0x2BC};
  static constexpr uint8_t kDefaultTimeout = 20;

  explicit PrinterPorts(Machine& machine);
  ~PrinterPorts();

  // Ports are numbered 0 to 3 (LPT1 to LPT4) here, as interrupt 17h numbers them.
  bool present(int port) const { return devices_.at(port).present; }
  // Any status register value; the named states cover what tests need.
  void SetStatusRegister(int port, uint8_t value);
  void SetState(int port, PrinterState state) { SetStatusRegister(port, static_cast<uint8_t>(state)); }
  uint8_t StatusRegister(int port);
  // After that many more characters are taken, the printer reads as `then`.
  void FailAfter(int port, size_t characters, PrinterState then);
  // Characters the printer took; kept in memory for a port without a host sink.
  size_t accepted(int port) const { return devices_.at(port).accepted; }
  const std::string& printed(int port) const { return devices_.at(port).printed; }

  // The program directory on the host: the default file sink and relative sink files lie there.
  // Known only at a real run; the host sets it before the program starts.
  void SetProgramDirectory(std::string host_dir) { program_dir_ = std::move(host_dir); }
  // Ends the current print job of a port (a spooler prints what it got).
  void EndJob(int port);

 private:
  struct Device {
    bool present = false;
    PrinterProfile profile;
    uint8_t status = static_cast<uint8_t>(PrinterState::Ready);
    uint8_t data = 0;
    uint8_t control = 0x0C;
    std::optional<size_t> fail_at;  // accepted count at which the failure begins
    uint8_t fail_status = 0;
    size_t accepted = 0;
    std::string printed;
    std::unique_ptr<PrinterSink> sink;
    bool sink_resolved = false;
    bool job_open = false;
    uint64_t last_byte_tick = 0;
  };

  Device* DeviceAtBase(uint16_t base);
  // Sends one byte; false when the printer did not take it.
  bool Take(int port, uint8_t byte);
  bool Ready(int port);
  uint8_t BiosStatus(int port);
  void Service(Registers& r);
  void OnPoll();
  PrinterSink* SinkFor(int port);

  Machine& machine_;
  std::array<Device, 4> devices_{};
  std::string program_dir_;
};

}  // namespace platform
