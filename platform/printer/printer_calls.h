// Typed interrupt 17h calls of the printer BIOS: each hands back the port's status byte (AH,
// PrinterBiosStatus bits). port: 0 = LPT1.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

namespace printer {

uint8_t PrintCharacter(Machine& m, uint16_t port, uint8_t character);  // 00h
uint8_t Initialise(Machine& m, uint16_t port);                         // 01h
uint8_t Status(Machine& m, uint16_t port);                             // 02h

}  // namespace printer
}  // namespace platform
