// The one table between BIOS key words and the bytes a terminal sends: the parser's canonical
// answer for every key it knows. Keys sent on to a child program are turned back into terminal
// bytes here; parsing those bytes gives the key again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard/keyboard_bios.h"

namespace platform {

struct KeyBinding {
  KeyStroke stroke;
  std::string bytes;
};

// Every key with its modifiers, once each, with its bytes as xterm sends them.
const std::vector<KeyBinding>& KeyBindings();

// The bytes for a key word from the type-ahead buffer, with the modifiers held when it was
// typed (ShiftFlag bits; 0 when unknown). A key word the table lacks gives its character, or
// nothing when it has none.
std::string TerminalBytesForKey(uint16_t key_word, uint8_t modifiers = 0);

}  // namespace platform
