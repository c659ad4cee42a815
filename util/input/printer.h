// The printer routines over the BIOS port table, the status registers and the BIOS printer
// service. Ports are numbered 1 to 4 (LPT1 to LPT4). Only the printing routines set LibError.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// The status bits as PrinterStatus gives them: each bit set means its condition.
inline constexpr int16_t kPrinterBusy = 0x80;
inline constexpr int16_t kPrinterAcknowledge = 0x40;
inline constexpr int16_t kPrinterOutOfPaper = 0x20;
inline constexpr int16_t kPrinterSelected = 0x10;
inline constexpr int16_t kPrinterError = 0x08;
inline constexpr int16_t kPrinterNoPort = 0x02;

// The base address from the BIOS table; 0 for a number outside 1-4 or a port without one.
uint16_t PrinterPort(Library& lib, int16_t port);
// The status register's bits, turned so that each reads 1 for its condition; 2 without a port.
int16_t PrinterStatus(Library& lib, int16_t port);
// The number of characters not sent (0 = all sent). LibError: 3 for no port, the mapped BIOS
// status of the character that failed (8 when that maps to 0), 0 after a complete send.
int PrintText(Library& lib, int16_t port, std::string_view text);
int PrintNewLine(Library& lib, int16_t port);
// The mapped status after the BIOS initialisation; 3 without a port.
int16_t PrinterInit(Library& lib, int16_t port);
// 0 after exchanging the two table entries; portA when it has no address, else portB when it
// has none. A number outside 1-4 has no address.
int16_t SwapPrinterPorts(Library& lib, int16_t port_a, int16_t port_b);
// Stores value's low byte as the port's BIOS time-out; gives the old one in the low byte and
// value's high byte above it; -1 without a port.
int16_t SetPrinterTimeout(Library& lib, int16_t value, int16_t port);

}  // namespace util
