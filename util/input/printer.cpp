// Printing through interrupt 17h: the status is asked before every character and tested again
// after it, so that a printer that fails stops the text at the character it refused.
#include "util/input/printer.h"

#include "platform/machine/bios_data_area.h"
#include "platform/machine/machine.h"
#include "platform/printer/printer_calls.h"
#include "util/lib/library.h"

namespace util {

namespace {

// BIOS status bits that stop printing: time-out 01h, I/O error 08h, out of paper 20h.
constexpr uint8_t kStopBits = 0x29;

// A stop whose mapped status is 0 still reports a failure.
constexpr int16_t kPrinterStopped = 8;

// The BIOS's port number of LPTn.
uint16_t BiosPort(int16_t port) { return static_cast<uint16_t>(port - 1); }

int16_t MapBiosStatus(uint8_t status) { return static_cast<int16_t>((status & 0xF9) ^ 0xC8); }

}  // namespace

uint16_t PrinterPort(Library& lib, int16_t port) {
  if (port < 1 || port > 4) return 0;
  return lib.machine().memory().Read16(platform::bda::kPrinterPorts + 2u * static_cast<uint32_t>(port - 1));
}

int16_t PrinterStatus(Library& lib, int16_t port) {
  const uint16_t base = PrinterPort(lib, port);
  if (base == 0) return kPrinterNoPort;
  return static_cast<int16_t>((lib.machine().ports().In(static_cast<uint16_t>(base + 1)) & 0xF8) ^ 0xC8);
}

int PrintText(Library& lib, int16_t port, std::string_view text) {
  if (text.empty()) return 0;
  const int length = static_cast<int>(text.size());
  if (PrinterPort(lib, port) == 0) {
    lib.LibError = 3;
    return length;
  }
  lib.LibError = 0;
  for (int i = 0; i < length; ++i) {
    uint8_t status = platform::printer::Status(lib.machine(), BiosPort(port));
    if (!(status & kStopBits))
      status = platform::printer::PrintCharacter(lib.machine(), BiosPort(port), static_cast<uint8_t>(text[i]));
    if (status & kStopBits) {
      const int16_t mapped = MapBiosStatus(status);
      lib.LibError = mapped != 0 ? mapped : kPrinterStopped;
      return length - i;
    }
  }
  return 0;
}

int PrintNewLine(Library& lib, int16_t port) { return PrintText(lib, port, "\r\n"); }

int16_t PrinterInit(Library& lib, int16_t port) {
  if (PrinterPort(lib, port) == 0) return 3;
  return MapBiosStatus(platform::printer::Initialise(lib.machine(), BiosPort(port)));
}

int16_t SwapPrinterPorts(Library& lib, int16_t port_a, int16_t port_b) {
  const uint16_t a = PrinterPort(lib, port_a);
  if (a == 0) return port_a;
  const uint16_t b = PrinterPort(lib, port_b);
  if (b == 0) return port_b;
  platform::MemoryImage& m = lib.machine().memory();
  m.Write16(platform::bda::kPrinterPorts + 2u * static_cast<uint32_t>(port_a - 1), b);
  m.Write16(platform::bda::kPrinterPorts + 2u * static_cast<uint32_t>(port_b - 1), a);
  return 0;
}

int16_t SetPrinterTimeout(Library& lib, int16_t value, int16_t port) {
  if (PrinterPort(lib, port) == 0) return -1;
  platform::MemoryImage& m = lib.machine().memory();
  const uint32_t at = platform::bda::kPrinterTimeouts + static_cast<uint32_t>(port - 1);
  const uint8_t old = m.Read8(at);
  m.Write8(at, static_cast<uint8_t>(value));
  return static_cast<int16_t>((static_cast<uint16_t>(value) & 0xFF00) | old);
}

}  // namespace util
