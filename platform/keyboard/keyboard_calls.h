// Typed interrupt 16h calls of the keyboard BIOS, through the interrupt table so that a hook
// sees them. enhanced: the 101-key functions (10h, 11h) instead of the first ones (00h, 01h).
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class Machine;

namespace keyboard {

// 01h/11h: a key is waiting. A BIOS that does not answer leaves the zero flag set: no key.
bool KeyWaiting(Machine& m, bool enhanced);
// 00h/10h: the next key word (scan code high, character low), waiting for one.
uint16_t ReadKey(Machine& m, bool enhanced);
// 01h/11h: the waiting key word, left in the buffer; nullopt when none is waiting.
std::optional<uint16_t> PeekKey(Machine& m, bool enhanced);
// 02h: the shift and toggle byte.
uint8_t ShiftFlags(Machine& m);

}  // namespace keyboard
}  // namespace platform
