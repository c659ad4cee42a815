// The terminal input parser. Sequences are read byte by byte from the source; a lone Escape is
// the Escape key, Escape before a character is Alt, Escape before a key's sequence is Ctrl.
#include "platform/terminal/input_parser.h"

#include <array>
#include <utility>

#include "platform/mouse/mouse_driver.h"
#include "platform/terminal/cp437_glyphs.h"
#include "platform/terminal/pc_keys.h"

namespace platform {

namespace {

constexpr uint8_t kEscape = 0x1B;
constexpr size_t kMaxSequenceBytes = 32;
constexpr int kMaxParameter = 9999;

// The modifier parameter of xterm's sequences: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8, as Alt).
uint8_t ModifiersFromParameter(int parameter) {
  if (parameter < 2) return 0;
  const int v = parameter - 1;
  uint8_t m = 0;
  if (v & 1) m |= kModShift;
  if (v & 2) m |= kModAlt;
  if (v & 4) m |= kModCtrl;
  if (v & 8) m |= kModAlt;
  return m;
}

std::optional<NamedKey> TildeKey(int number) {
  switch (number) {
    case 1: case 7: return NamedKey::Home;
    case 2: return NamedKey::Insert;
    case 3: return NamedKey::Delete;
    case 4: case 8: return NamedKey::End;
    case 5: return NamedKey::PageUp;
    case 6: return NamedKey::PageDown;
    case 11: return NamedKey::F1;
    case 12: return NamedKey::F2;
    case 13: return NamedKey::F3;
    case 14: return NamedKey::F4;
    case 15: return NamedKey::F5;
    case 17: return NamedKey::F6;
    case 18: return NamedKey::F7;
    case 19: return NamedKey::F8;
    case 20: return NamedKey::F9;
    case 21: return NamedKey::F10;
    case 23: return NamedKey::F11;
    case 24: return NamedKey::F12;
    default: return std::nullopt;
  }
}

// Final bytes shared by CSI and SS3: cursor keys, Home, End and F1-F4.
std::optional<NamedKey> LetterKey(uint8_t final_byte) {
  switch (final_byte) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return std::nullopt;
  }
}

// rxvt reports Shift+arrow as CSI a-d and Ctrl+arrow as SS3 a-d.
std::optional<NamedKey> RxvtArrow(uint8_t final_byte) {
  switch (final_byte) {
    case 'a': return NamedKey::Up;
    case 'b': return NamedKey::Down;
    case 'c': return NamedKey::Right;
    case 'd': return NamedKey::Left;
    default: return std::nullopt;
  }
}

std::optional<InputEvent> Key(std::optional<KeyStroke> k) {
  if (!k) return std::nullopt;
  return InputEvent{*k};
}

}  // namespace

std::optional<InputEvent> InputParser::Next(ByteSource& source) {
  for (;;) {
    const std::optional<uint8_t> b = pending_ ? std::exchange(pending_, std::nullopt) : source.Next(false);
    if (!b) return std::nullopt;
    std::optional<InputEvent> e;
    if (*b == kEscape) e = AfterEscape(source);
    else if (*b >= 0x80) e = Utf8(*b, source);
    else e = Key(ByteKeyStroke(*b));
    if (e) return e;
  }
}

std::optional<InputEvent> InputParser::AfterEscape(ByteSource& source) {
  const std::optional<uint8_t> b = source.Next(true);
  if (!b) return Key(ByteKeyStroke(kEscape));
  if (*b == kEscape) {
    // Esc typed before a key that sends a sequence (a function, cursor or editing key) gives that
    // key with Ctrl: the stand-in where a terminal sends no modifier with such keys (the Linux
    // console, which keeps Alt with them for switching consoles). Before a character Esc is Alt.
    const std::optional<uint8_t> c = source.Next(true);
    if (c && (*c == '[' || *c == 'O')) {
      escape_modifiers_ = kModCtrl;
      std::optional<InputEvent> e = *c == '[' ? ControlSequence(source) : Ss3(source);
      escape_modifiers_ = 0;
      return e;
    }
    pending_ = c;
    return Key(AltKeyStroke(kEscape));
  }
  if (*b == '[') return ControlSequence(source);
  if (*b == 'O') return Ss3(source);
  // The Linux console's back-tab (its terminfo entry says so): Shift+Tab, not Alt+Tab, which a
  // desktop keeps for itself anyway.
  if (*b == '\t') return Key(BackTabStroke());
  if (*b >= 0x80) {
    // Alt with a character outside ASCII, which no key of the PC has: the character with Alt
    // held, so that it can be an access key.
    std::optional<InputEvent> typed = Utf8(*b, source);
    if (typed)
      if (auto* key = std::get_if<KeyStroke>(&*typed)) key->modifiers |= kModAlt;
    return typed;
  }
  return Key(AltKeyStroke(*b));
}

std::optional<InputEvent> InputParser::ControlSequence(ByteSource& source) {
  std::optional<uint8_t> b = source.Next(true);
  if (!b) return Key(AltKeyStroke('['));
  if (*b == '[') {  // the Linux console's F1-F5: CSI [ A to CSI [ E
    const std::optional<uint8_t> f = source.Next(true);
    if (f && *f >= 'A' && *f <= 'E')
      return Key(NamedKeyStroke(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (*f - 'A')), escape_modifiers_));
    return std::nullopt;
  }
  if (*b == '<') return SgrMouse(source);
  if (*b == 'M') return X10Mouse(source);

  std::vector<int> params;
  int current = -1;
  bool private_marker = false;
  for (size_t n = 0;; ++n) {
    const uint8_t c = *b;
    if (c >= '0' && c <= '9') {
      current = std::min(kMaxParameter, (current < 0 ? 0 : current) * 10 + (c - '0'));
    } else if (c == ';') {
      params.push_back(current);
      current = -1;
    } else if (c >= 0x3C && c <= 0x3F) {
      private_marker = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      break;
    } else if (c < 0x20 || c > 0x2F) {
      return std::nullopt;  // not a sequence after all
    }
    b = source.Next(true);
    if (!b || n >= kMaxSequenceBytes) return std::nullopt;
  }
  params.push_back(current);
  if (private_marker) return std::nullopt;
  const uint8_t final_byte = *b;
  const uint8_t modifiers = static_cast<uint8_t>((params.size() >= 2 ? ModifiersFromParameter(params[1]) : 0) | escape_modifiers_);
  if (final_byte == '~') {
    if (auto key = TildeKey(params[0])) return Key(NamedKeyStroke(*key, modifiers));
    return std::nullopt;
  }
  if (final_byte == 'Z') return Key(BackTabStroke());
  if (auto key = LetterKey(final_byte)) return Key(NamedKeyStroke(*key, modifiers));
  if (auto key = RxvtArrow(final_byte)) return Key(NamedKeyStroke(*key, kModShift | escape_modifiers_));
  return std::nullopt;
}

std::optional<InputEvent> InputParser::Ss3(ByteSource& source) {
  std::optional<uint8_t> b = source.Next(true);
  if (!b) return Key(AltKeyStroke('O'));
  // Some terminals put the modifier parameter straight after SS3.
  int parameter = 0;
  for (size_t n = 0; *b >= '0' && *b <= '9'; ++n) {
    parameter = std::min(kMaxParameter, parameter * 10 + (*b - '0'));
    b = source.Next(true);
    if (!b || n >= kMaxSequenceBytes) return std::nullopt;
  }
  if (*b == 'M') return Key(ByteKeyStroke('\r'));  // keypad Enter
  if (auto key = LetterKey(*b)) return Key(NamedKeyStroke(*key, ModifiersFromParameter(parameter) | escape_modifiers_));
  if (auto key = RxvtArrow(*b)) return Key(NamedKeyStroke(*key, kModCtrl | escape_modifiers_));
  return std::nullopt;
}

std::optional<InputEvent> InputParser::SgrMouse(ByteSource& source) {
  std::array<int, 3> v{0, 0, 0};
  size_t field = 0;
  for (size_t n = 0; n < kMaxSequenceBytes; ++n) {
    const std::optional<uint8_t> b = source.Next(true);
    if (!b) return std::nullopt;
    if (*b >= '0' && *b <= '9') {
      v[field] = std::min(kMaxParameter, v[field] * 10 + (*b - '0'));
    } else if (*b == ';') {
      if (++field >= v.size()) return std::nullopt;
    } else if ((*b == 'M' || *b == 'm') && field == 2) {
      return InputEvent{Mouse(v[0], v[1] - 1, v[2] - 1, *b == 'm')};
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<InputEvent> InputParser::X10Mouse(ByteSource& source) {
  const std::optional<uint8_t> cb = source.Next(true);
  const std::optional<uint8_t> cx = cb ? source.Next(true) : std::nullopt;
  const std::optional<uint8_t> cy = cx ? source.Next(true) : std::nullopt;
  if (!cy) return std::nullopt;
  const int code = *cb - 32;
  // Button 3 without motion is X10's release of whatever was down.
  const bool release = (code & 3) == 3 && !(code & 32) && !(code & 64);
  return InputEvent{Mouse(code, *cx - 33, *cy - 33, release)};
}

MouseReport InputParser::Mouse(int code, int x, int y, bool release) {
  const int button = code & 3;
  const uint8_t bit = button == 0   ? static_cast<uint8_t>(MouseButton::Left)
                      : button == 1 ? static_cast<uint8_t>(MouseButton::Middle)
                      : button == 2 ? static_cast<uint8_t>(MouseButton::Right)
                                    : 0;
  const bool wheel = code & 64;
  const bool motion = code & 32;
  if (wheel) {
    // The wheel moves nothing that the driver knows.
  } else if (release) {
    buttons_ = bit ? static_cast<uint8_t>(buttons_ & ~bit) : 0;
  } else if (bit) {
    buttons_ |= bit;
  } else if (motion) {
    buttons_ = 0;  // motion with no button down
  }
  return MouseReport{static_cast<uint16_t>(std::max(0, y)), static_cast<uint16_t>(std::max(0, x)), buttons_};
}

std::optional<InputEvent> InputParser::Utf8(uint8_t lead, ByteSource& source) {
  int length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    const std::optional<uint8_t> b = source.Next(true);
    if (!b || (*b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (*b & 0x3F);
  }
  if (auto code = Cp437FromTyped(c)) return Key(*code < 0x80 ? ByteKeyStroke(*code) : TypedCharacterStroke(*code));
  return std::nullopt;
}

std::vector<InputEvent> ParseAll(const std::string& bytes) {
  StringByteSource source(bytes);
  InputParser parser;
  std::vector<InputEvent> events;
  while (!source.exhausted())
    if (auto e = parser.Next(source)) events.push_back(*e);
  return events;
}

}  // namespace platform
