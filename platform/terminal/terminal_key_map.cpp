// The key table, built once from the PC key words and xterm's sequences.
#include "platform/terminal/terminal_key_map.h"

#include <array>

#include "platform/terminal/cp437_glyphs.h"
#include "platform/terminal/pc_keys.h"

namespace platform {

namespace {

int ModifierParameter(uint8_t m) {
  return 1 + ((m & kModShift) ? 1 : 0) + ((m & kModAlt) ? 2 : 0) + ((m & kModCtrl) ? 4 : 0);
}

std::string NamedKeyBytes(NamedKey key, uint8_t modifiers) {
  static constexpr std::array<char, 6> kLetters = {'A', 'B', 'D', 'C', 'H', 'F'};  // Up Down Left Right Home End
  static constexpr std::array<int, 12> kFunctionNumbers = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  const int k = static_cast<int>(key);
  const std::string mod = modifiers ? ";" + std::to_string(ModifierParameter(modifiers)) : "";
  if (key <= NamedKey::End) {
    const char letter = kLetters[k];
    return modifiers ? "\x1b[1" + mod + letter : std::string("\x1b[") + letter;
  }
  if (key <= NamedKey::Delete) {
    static constexpr std::array<int, 4> kTilde = {5, 6, 2, 3};  // PgUp PgDn Ins Del
    return "\x1b[" + std::to_string(kTilde[k - static_cast<int>(NamedKey::PageUp)]) + mod + "~";
  }
  const int f = k - static_cast<int>(NamedKey::F1);
  if (f < 4) {
    const char letter = static_cast<char>('P' + f);
    return modifiers ? "\x1b[1" + mod + letter : std::string("\x1bO") + letter;
  }
  return "\x1b[" + std::to_string(kFunctionNumbers[f]) + mod + "~";
}

std::vector<KeyBinding> BuildBindings() {
  std::vector<KeyBinding> table;
  const uint8_t combinations[] = {0,
                                  kModShift,
                                  kModCtrl,
                                  kModAlt,
                                  kModShift | kModCtrl,
                                  kModShift | kModAlt,
                                  kModCtrl | kModAlt,
                                  kModShift | kModCtrl | kModAlt};
  for (uint8_t m : combinations)
    for (int k = 0; k < kNamedKeyCount; ++k)
      table.push_back({NamedKeyStroke(static_cast<NamedKey>(k), m), NamedKeyBytes(static_cast<NamedKey>(k), m)});
  table.push_back({BackTabStroke(), "\x1b[Z"});
  for (int b = 0; b < 0x80; ++b) {
    // 08h is another name of Backspace, whose own byte is 7Fh.
    if (b == 0x08) continue;
    if (auto k = ByteKeyStroke(static_cast<uint8_t>(b))) table.push_back({*k, std::string(1, static_cast<char>(b))});
  }
  for (int b = 0; b < 0x80; ++b) {
    // Escape before [ or O opens a sequence and Escape Tab is the Linux console's back-tab;
    // those three Alt keys stay out of the table.
    if (b == 0x08 || b == '[' || b == 'O' || b == '\t') continue;
    if (auto k = AltKeyStroke(static_cast<uint8_t>(b)))
      table.push_back({*k, std::string("\x1b") + static_cast<char>(b)});
  }
  for (int code = 0x80; code < 0x100; ++code) {
    std::string text;
    AppendUtf8(text, Cp437Glyph(static_cast<uint8_t>(code)));
    table.push_back({TypedCharacterStroke(static_cast<uint8_t>(code)), text});
  }
  return table;
}

}  // namespace

const std::vector<KeyBinding>& KeyBindings() {
  static const std::vector<KeyBinding> table = BuildBindings();
  return table;
}

std::string TerminalBytesForKey(uint16_t key_word, uint8_t modifiers) {
  uint8_t ch = static_cast<uint8_t>(key_word);
  // A grey key marked E0h (or F0h) is the same key to a terminal.
  if ((ch == 0xE0 || ch == 0xF0) && (key_word >> 8) != 0) key_word &= 0xFF00;
  uint8_t m = modifiers & 0x0F;
  if (m & static_cast<uint8_t>(ShiftFlag::RightShift)) m = static_cast<uint8_t>((m & ~0x01) | kModShift);
  const KeyBinding* first = nullptr;
  for (const KeyBinding& b : KeyBindings()) {
    if (b.stroke.key_word != key_word) continue;
    if (b.stroke.modifiers == m) return b.bytes;
    if (!first) first = &b;
  }
  if (first) return first->bytes;
  ch = static_cast<uint8_t>(key_word);
  if (ch == 0) return {};
  std::string text;
  if (ch < 0x80) text.push_back(static_cast<char>(ch));
  else AppendUtf8(text, Cp437Glyph(ch));
  return text;
}

}  // namespace platform
