// Port registers, the BIOS printer service and the sinks. Interrupt 17h goes through the BIOS
// table, so a program that swaps two entries swaps the printers that its port numbers reach.
#include "platform/printer/printer_ports.h"

#include "platform/clock/system_timer.h"
#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

// A spool job ends after this many ticks (about five seconds) without a byte.
constexpr uint64_t kJobIdleTicks = 91;

// Control register bits: 0 strobe, 2 initialise (low active), 3 select in.
constexpr uint8_t kStrobe = 0x01;
constexpr uint8_t kInitialise = 0x04;

}  // namespace

PrinterPorts::PrinterPorts(Machine& machine) : machine_(machine) {
  MemoryImage& m = machine_.memory();
  for (int i = 0; i < 4; ++i) {
    Device& d = devices_[i];
    d.profile = machine_.profile().printers[i];
    d.present = d.profile.present;
    m.Write16(bda::kPrinterPorts + 2u * i, d.present ? kBasePorts[i] : 0);
    m.Write8(bda::kPrinterTimeouts + i, kDefaultTimeout);
    if (!d.present) continue;
    const uint16_t base = kBasePorts[i];
    machine_.ports().Claim(
        base, static_cast<uint16_t>(base + 2),
        [this, i, base](uint16_t port) -> uint8_t {
          switch (port - base) {
            case 0: return devices_[i].data;
            case 1: return StatusRegister(i);
            default: return static_cast<uint8_t>(devices_[i].control | 0xE0);
          }
        },
        [this, i, base](uint16_t port, uint8_t value) {
          Device& d = devices_[i];
          if (port == base) {
            d.data = value;
          } else if (port == base + 2) {
            // The byte is taken on the strobe's leading edge.
            if ((value & kStrobe) && !(d.control & kStrobe)) Take(i, d.data);
            d.control = value;
          }
        });
  }
  machine_.Hook(0x17, "BIOS printer", [this](Registers& r) { Service(r); });
  machine_.AddPollHook([this] { OnPoll(); });
}

PrinterPorts::~PrinterPorts() = default;

void PrinterPorts::SetStatusRegister(int port, uint8_t value) {
  Device& d = devices_.at(port);
  d.status = value;
  d.fail_at.reset();
}

void PrinterPorts::FailAfter(int port, size_t characters, PrinterState then) {
  Device& d = devices_.at(port);
  d.fail_at = d.accepted + characters;
  d.fail_status = static_cast<uint8_t>(then);
}

uint8_t PrinterPorts::StatusRegister(int port) {
  Device& d = devices_.at(port);
  if (d.fail_at && d.accepted >= *d.fail_at) {
    d.status = d.fail_status;
    d.fail_at.reset();
  }
  return d.status;
}

bool PrinterPorts::Ready(int port) {
  const uint8_t s = StatusRegister(port);
  return (s & 0x80) && !(s & 0x20) && (s & 0x10) && (s & 0x08);
}

uint8_t PrinterPorts::BiosStatus(int port) {
  // The BIOS turns the acknowledge and error lines round so that a set bit means the condition.
  return static_cast<uint8_t>((StatusRegister(port) & 0xF8) ^ 0x48);
}

PrinterSink* PrinterPorts::SinkFor(int port) {
  Device& d = devices_[port];
  if (!d.sink_resolved) {
    d.sink_resolved = true;
    if (!d.profile.sink_command.empty()) {
      d.sink = std::make_unique<CommandSink>(d.profile.sink_command);
    } else if (!d.profile.sink_file.empty()) {
      std::string path = d.profile.sink_file;
      if (path[0] != '/' && !program_dir_.empty())
        path = program_dir_ + (program_dir_.back() == '/' ? "" : "/") + path;
      d.sink = std::make_unique<FileSink>(path);
    }
  }
  return d.sink.get();
}

bool PrinterPorts::Take(int port, uint8_t byte) {
  if (!Ready(port)) return false;
  Device& d = devices_[port];
  if (PrinterSink* sink = SinkFor(port)) {
    if (!sink->Write(std::string_view(reinterpret_cast<const char*>(&byte), 1))) {
      // The host would not take it: the printer reads as off line from now on.
      d.status = static_cast<uint8_t>(PrinterState::OffLine);
      d.fail_at.reset();
      return false;
    }
  } else {
    d.printed.push_back(static_cast<char>(byte));
  }
  ++d.accepted;
  d.job_open = true;
  d.last_byte_tick = machine_.timer().ticks_raised();
  return true;
}

void PrinterPorts::EndJob(int port) {
  Device& d = devices_.at(port);
  if (d.sink) d.sink->EndJob();
  d.job_open = false;
}

void PrinterPorts::OnPoll() {
  const uint64_t now = machine_.timer().ticks_raised();
  for (Device& d : devices_)
    if (d.sink && d.job_open && now - d.last_byte_tick >= kJobIdleTicks) {
      d.sink->EndJob();
      d.job_open = false;
    }
}

void PrinterPorts::Service(Registers& r) {
  // DX is the port number 0-3; the BIOS table gives its base port.
  Device* d = r.dx < 4 ? DeviceAtBase(machine_.memory().Read16(bda::kPrinterPorts + 2u * r.dx)) : nullptr;
  if (!d) {
    r.set_ah(static_cast<uint8_t>(PrinterBiosStatus::TimeOut));
    return;
  }
  const int port = static_cast<int>(d - devices_.data());
  switch (r.ah()) {
    case 0x00: {
      const uint8_t before = BiosStatus(port);
      if (!(before & static_cast<uint8_t>(PrinterBiosStatus::NotBusy))) {
        // Still busy when the time-out count ran out.
        r.set_ah(static_cast<uint8_t>(before | static_cast<uint8_t>(PrinterBiosStatus::TimeOut)));
        return;
      }
      // A taken byte reports the status it met; a change it brought shows at the next call.
      r.set_ah(Take(port, r.al()) ? before : BiosStatus(port));
      return;
    }
    case 0x01:
      d->control = static_cast<uint8_t>(d->control & ~kInitialise);
      d->control = static_cast<uint8_t>(d->control | kInitialise);
      r.set_ah(BiosStatus(port));
      return;
    case 0x02: r.set_ah(BiosStatus(port)); return;
    default: return;
  }
}

PrinterPorts::Device* PrinterPorts::DeviceAtBase(uint16_t base) {
  for (int i = 0; i < 4; ++i)
    if (devices_[i].present && kBasePorts[i] == base) return &devices_[i];
  return nullptr;
}

}  // namespace platform
