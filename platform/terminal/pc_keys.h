// The key words of the PC keyboard BIOS (scan code << 8 | character) for the keys a terminal
// reports: the named keys with their Shift, Ctrl and Alt forms, and the typing keys of the US
// layout. The modifiers are ShiftFlag bits (Shift is reported as the left Shift key).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard/keyboard_bios.h"

namespace platform {

enum class NamedKey {
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
inline constexpr int kNamedKeyCount = 22;

inline constexpr uint8_t kModShift = static_cast<uint8_t>(ShiftFlag::LeftShift);
inline constexpr uint8_t kModCtrl = static_cast<uint8_t>(ShiftFlag::Ctrl);
inline constexpr uint8_t kModAlt = static_cast<uint8_t>(ShiftFlag::Alt);

// The BIOS gives a key one word; with several modifiers Alt wins over Ctrl, Ctrl over Shift.
KeyStroke NamedKeyStroke(NamedKey key, uint8_t modifiers);

// A byte as a terminal sends it for a key without Alt: printable ASCII, the control codes
// (Ctrl+letter, Enter, Tab, Backspace, Escape) and DEL. Nothing for a byte no key sends.
std::optional<KeyStroke> ByteKeyStroke(uint8_t byte);
// The same key with Alt held (the terminal's Escape prefix).
std::optional<KeyStroke> AltKeyStroke(uint8_t byte);
// A code-page character typed as text (80h-FFh): no scan code, as if entered on the keypad.
KeyStroke TypedCharacterStroke(uint8_t code);
// Shift+Tab, which terminals send as a sequence of its own.
KeyStroke BackTabStroke();

}  // namespace platform
