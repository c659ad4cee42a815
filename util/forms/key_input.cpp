// Key words to key codes. The scan-code tables are those of the PC keyboard BIOS: extended keys
// come with character 0 (or E0h from the grey keys), Alt with a letter with character 0.
#include "util/forms/key_input.h"

#include <cctype>
#include <cstring>

#include "platform/machine/bios_data_area.h"
#include "platform/keyboard/keyboard_bios.h"
#include "platform/keyboard/keyboard_calls.h"
#include "platform/machine/machine.h"
#include "util/forms/key_codes.h"

namespace forms {

namespace {

// Letters in scan-code order of the three letter rows.
constexpr const char* kRow1 = "QWERTYUIOP";  // 10h-19h
constexpr const char* kRow2 = "ASDFGHJKL";   // 1Eh-26h
constexpr const char* kRow3 = "ZXCVBNM";     // 2Ch-32h

uint8_t LetterScan(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (const char* p = std::strchr(kRow1, up); p && up) return static_cast<uint8_t>(0x10 + (p - kRow1));
  if (const char* p = std::strchr(kRow2, up); p && up) return static_cast<uint8_t>(0x1E + (p - kRow2));
  if (const char* p = std::strchr(kRow3, up); p && up) return static_cast<uint8_t>(0x2C + (p - kRow3));
  return 0;
}

uint8_t ScanLetter(uint8_t scan) {
  if (scan >= 0x10 && scan <= 0x19) return static_cast<uint8_t>(kRow1[scan - 0x10]);
  if (scan >= 0x1E && scan <= 0x26) return static_cast<uint8_t>(kRow2[scan - 0x1E]);
  if (scan >= 0x2C && scan <= 0x32) return static_cast<uint8_t>(kRow3[scan - 0x2C]);
  return 0;
}

int FlagShift(uint8_t flags) {
  int s = 0;
  if (flags & (bios_flags::kLeftShift | bios_flags::kRightShift)) s |= shift::kShift;
  if (flags & bios_flags::kCtrl) s |= shift::kCtrl;
  if (flags & bios_flags::kAlt) s |= shift::kAlt;
  return s;
}

struct Extended {
  uint8_t scan;
  int code;
  int shift;
};

// Extended keys: scan code -> key code and the modifier the scan code itself implies.
constexpr Extended kExtended[] = {
    {0x47, key::kHome, 0},        {0x48, key::kUp, 0},           {0x49, key::kPageUp, 0},
    {0x4B, key::kLeft, 0},        {0x4D, key::kRight, 0},        {0x4F, key::kEnd, 0},
    {0x50, key::kDown, 0},        {0x51, key::kPageDown, 0},     {0x52, key::kInsert, 0},
    {0x53, key::kDelete, 0},      {0x4C, 12, 0},
    {0x77, key::kHome, shift::kCtrl},  {0x75, key::kEnd, shift::kCtrl},
    {0x73, key::kLeft, shift::kCtrl},  {0x74, key::kRight, shift::kCtrl},
    {0x84, key::kPageUp, shift::kCtrl}, {0x76, key::kPageDown, shift::kCtrl},
    {0x8D, key::kUp, shift::kCtrl},    {0x91, key::kDown, shift::kCtrl},
    {0x92, key::kInsert, shift::kCtrl}, {0x93, key::kDelete, shift::kCtrl},
    {0x97, key::kHome, shift::kAlt},   {0x98, key::kUp, shift::kAlt},
    {0x99, key::kPageUp, shift::kAlt}, {0x9B, key::kLeft, shift::kAlt},
    {0x9D, key::kRight, shift::kAlt},  {0x9F, key::kEnd, shift::kAlt},
    {0xA0, key::kDown, shift::kAlt},   {0xA1, key::kPageDown, shift::kAlt},
    {0xA2, key::kInsert, shift::kAlt}, {0xA3, key::kDelete, shift::kAlt},
    {0x0F, key::kTab, shift::kShift},  {0x94, key::kTab, shift::kCtrl},
    {0xA5, key::kTab, shift::kAlt},    {0x01, key::kEscape, shift::kAlt},
    {0x0E, key::kBackspace, shift::kAlt}, {0x1C, key::kEnter, shift::kAlt},
    {0xA6, key::kEnter, shift::kAlt},
};

bool TranslateFunctionKey(uint8_t scan, KeyStroke& k) {
  struct Range {
    uint8_t first, last;
    int first_key, shift;
  };
  constexpr Range kRanges[] = {
      {0x3B, 0x44, 1, 0},  {0x54, 0x5D, 1, shift::kShift}, {0x5E, 0x67, 1, shift::kCtrl},
      {0x68, 0x71, 1, shift::kAlt}, {0x85, 0x86, 11, 0}, {0x87, 0x88, 11, shift::kShift},
      {0x89, 0x8A, 11, shift::kCtrl}, {0x8B, 0x8C, 11, shift::kAlt},
  };
  for (const Range& r : kRanges) {
    if (scan >= r.first && scan <= r.last) {
      k.code = key::F(r.first_key + scan - r.first);
      k.shift |= r.shift;
      return true;
    }
  }
  return false;
}

uint8_t AltDigit(uint8_t scan) {
  if (scan >= 0x78 && scan <= 0x80) return static_cast<uint8_t>('1' + scan - 0x78);
  if (scan == 0x81) return '0';
  return 0;
}

// Alt with a symbol key gives the key's scan code and no character (those of - and = are their
// own, as the digit row's are).
uint8_t AltSymbol(uint8_t scan) {
  struct Symbol {
    uint8_t scan;
    char ch;
  };
  constexpr Symbol kSymbols[] = {{0x1A, '['}, {0x1B, ']'}, {0x27, ';'},  {0x28, '\''}, {0x29, '`'}, {0x2B, '\\'},
                                 {0x33, ','}, {0x34, '.'}, {0x35, '/'}, {0x82, '-'},  {0x83, '='}};
  for (const Symbol& s : kSymbols)
    if (s.scan == scan) return static_cast<uint8_t>(s.ch);
  return 0;
}

int SymbolKeyCode(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return ch;
  if (ch >= 0x80) return ch;
  static constexpr const char* kShiftedDigits = ")!@#$%^&*(";
  if (const char* p = std::strchr(kShiftedDigits, ch); p && ch) return '0' + static_cast<int>(p - kShiftedDigits);
  struct Oem {
    char a, b;
    int code;
  };
  constexpr Oem kOem[] = {{';', ':', 186}, {'=', '+', 187}, {',', '<', 188}, {'-', '_', 189}, {'.', '>', 190},
                          {'/', '?', 191}, {'`', '~', 192}, {'[', '{', 219}, {'\\', '|', 220}, {']', '}', 221},
                          {'\'', '"', 222}};
  for (const Oem& o : kOem)
    if (ch == o.a || ch == o.b) return o.code;
  return 0;
}

}  // namespace

uint16_t bios_key::AltLetter(char letter) { return static_cast<uint16_t>(LetterScan(letter) << 8); }

uint16_t bios_key::CtrlLetter(char letter) {
  return static_cast<uint16_t>((LetterScan(letter) << 8) | key::Ctrl(letter));
}

uint16_t bios_key::Char(uint8_t ch) {
  static constexpr const char* kDigits = "1234567890-=";  // 02h-0Dh
  static constexpr const char* kShifted = "!@#$%^&*()_+";
  uint8_t scan = 0;
  if (std::isalpha(ch)) {
    scan = LetterScan(static_cast<char>(ch));
  } else if (ch == ' ') {
    scan = 0x39;
  } else if (ch != 0 && ch < 0x80) {
    if (const char* p = std::strchr(kDigits, ch)) scan = static_cast<uint8_t>(0x02 + (p - kDigits));
    else if (const char* q = std::strchr(kShifted, ch)) scan = static_cast<uint8_t>(0x02 + (q - kShifted));
    else {
      struct P { char a, b; uint8_t scan; };
      constexpr P kPunct[] = {{'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27}, {'\'', '"', 0x28},
                              {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
                              {'/', '?', 0x35}};
      for (const P& p : kPunct)
        if (ch == p.a || ch == p.b) scan = p.scan;
    }
  }
  return static_cast<uint16_t>((scan << 8) | ch);
}

KeyStroke TranslateKey(uint16_t word, uint8_t bios_shift_flags) {
  KeyStroke k;
  k.word = word;
  const uint8_t scan = static_cast<uint8_t>(word >> 8);
  const uint8_t ch = static_cast<uint8_t>(word & 0xFF);
  const int held = FlagShift(bios_shift_flags);

  if (ch == 0 && scan == 0) return k;  // a key word of nothing: not reported
  const bool extended = ch == 0 || (ch == 0xE0 && scan != 0);
  if (extended) {
    k.shift = held;
    if (TranslateFunctionKey(scan, k)) return k;
    for (const Extended& e : kExtended) {
      if (e.scan == scan) {
        k.code = e.code;
        k.shift |= e.shift;
        return k;
      }
    }
    if (uint8_t letter = ScanLetter(scan)) {
      k.code = letter;
      k.shift |= shift::kAlt;
      return k;
    }
    if (uint8_t digit = AltDigit(scan)) {
      k.code = digit;
      k.shift |= shift::kAlt;
      return k;
    }
    if (uint8_t symbol = AltSymbol(scan)) {
      k.code = SymbolKeyCode(symbol);
      k.shift |= shift::kAlt;
      return k;
    }
    return k;  // an extended key the layer does not report
  }

  k.ch = ch;
  k.has_char = true;
  // Keys that carry a control character of their own.
  if (scan == 0x0E && (ch == 0x08 || ch == 0x7F)) {
    k.code = key::kBackspace;
    k.shift = held | (ch == 0x7F ? shift::kCtrl : 0);
    return k;
  }
  if (scan == 0x0F && ch == 0x09) {
    k.code = key::kTab;
    k.shift = held;
    k.has_char = false;  // Tab moves the focus; it is no character
    return k;
  }
  if ((scan == 0x1C || scan == 0xE0) && (ch == 0x0D || ch == 0x0A)) {
    k.code = key::kEnter;
    k.shift = held | (ch == 0x0A ? shift::kCtrl : 0);
    return k;
  }
  if (scan == 0x01 && ch == 0x1B) {
    k.code = key::kEscape;
    k.shift = held;
    return k;
  }
  if (scan == 0) {  // typed on the numeric pad with Alt, or a character no key has: no key
    k.code = 0;
    k.shift = held & shift::kAlt;  // still held: the character may be an access key
    return k;
  }
  if (ch < 0x20) {  // Ctrl with a letter (1-26) or with [ \ ] 6 -
    k.code = ch;
    k.shift = held | shift::kCtrl;
    return k;
  }
  // A printable character: Ctrl and Alt cannot be held for it. Its key code names the key,
  // not the character, so that no character is taken for a movement key: letters are 65-90,
  // digits and the symbols above them 48-57, the other symbol keys 186-192 and 219-222.
  k.shift = held & shift::kShift;
  k.code = SymbolKeyCode(ch);
  return k;
}

uint8_t AltAccessChar(const KeyStroke& key) {
  if (!(key.shift & shift::kAlt)) return 0;
  if (key.has_char) return key.scan() == 0 ? key.ch : 0;
  const uint8_t scan = key.scan();
  if (static_cast<uint8_t>(key.word) != 0) return 0;
  if (uint8_t l = ScanLetter(scan)) return l;
  if (uint8_t d = AltDigit(scan)) return d;
  return AltSymbol(scan);
}

KeyInput::KeyInput(platform::Machine& machine) : machine_(machine) {}

uint16_t KeyInput::BufferStart() const {
  uint16_t s = machine_.memory().Read16(platform::bda::kKeyBufferStart);
  return s ? s : 0x1E;
}

uint16_t KeyInput::BufferEnd() const {
  uint16_t e = machine_.memory().Read16(platform::bda::kKeyBufferEnd);
  return e ? e : 0x3E;
}

bool KeyInput::Enhanced() const {
  // Bit 4 of 0040:0096: a 101-key keyboard, whose BIOS has the enhanced functions 10h-12h.
  return (machine_.memory().Read8(platform::bda::kKeyboardFlags3) & 0x10) != 0;
}

bool KeyInput::Available() const {
  return platform::keyboard::KeyWaiting(machine_, Enhanced());
}

std::optional<KeyStroke> KeyInput::Take() {
  // Through interrupt 16h, so that the keys come as the BIOS hands them out, also to a hook.
  if (!Available()) return std::nullopt;
  // Keys that wait together each come with their own modifiers: the shift byte holds those of
  // the last key that came (End and then a capital X typed at once would be Shift+End).
  const std::optional<platform::KeyStroke> typed = machine_.keyboard().StrokeAtHead();
  const uint16_t word = platform::keyboard::ReadKey(machine_, Enhanced());
  uint8_t flags = ShiftFlags();
  if (typed && typed->key_word == word)
    flags = static_cast<uint8_t>((flags & ~platform::kHeldModifierMask) | typed->modifiers);
  return TranslateKey(word, flags);
}

uint8_t KeyInput::ShiftFlags() const { return machine_.memory().Read8(platform::bda::kShiftFlags); }

bool KeyInput::InsertOn() const { return (ShiftFlags() & bios_flags::kInsert) != 0; }

void KeyInput::SetInsert(bool on) {
  uint8_t f = ShiftFlags();
  f = on ? static_cast<uint8_t>(f | bios_flags::kInsert) : static_cast<uint8_t>(f & ~bios_flags::kInsert);
  machine_.memory().Write8(platform::bda::kShiftFlags, f);
}

bool KeyInput::Stuff(uint16_t word) {
  auto& m = machine_.memory();
  uint16_t head = m.Read16(platform::bda::kKeyBufferHead);
  uint16_t tail = m.Read16(platform::bda::kKeyBufferTail);
  if (head == 0 && tail == 0) {  // a buffer nobody has set up yet
    head = tail = BufferStart();
    m.Write16(platform::bda::kKeyBufferHead, head);
  }
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= BufferEnd()) next = BufferStart();
  if (next == head) return false;
  m.Write16(0x400u + tail, word);
  m.Write16(platform::bda::kKeyBufferTail, next);
  return true;
}

}  // namespace forms
