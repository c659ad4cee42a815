// Scan codes and key words of the PC keyboard BIOS.
#include "platform/terminal/pc_keys.h"

#include <array>

namespace platform {

namespace {

// One row of key forms per named key; NamedKeyStroke picks one of the four scan codes by modifier.
// Because the character byte stays 0, a reader of the key word tells these keys apart by the scan
// code alone.
struct NamedWords {
  uint8_t plain, shift, ctrl, alt;  // scan codes; the character is 0
};

// In NamedKey order.
constexpr std::array<NamedWords, kNamedKeyCount> kNamed = {{
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},
    {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C},
    {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E},
    {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
}};

// The physical key behind a printable character. Characters that share a key share its scan code,
// so a and A both have 1Eh and differ only in shifted.
struct TypingKey {
  uint8_t scan;
  bool shifted;
};

// Printable ASCII 20h-7Eh on the US layout: the key's scan code and whether Shift makes it.
constexpr std::array<TypingKey, 95> kTyping = {{
    {0x39, false}, {0x02, true},  {0x28, true},  {0x04, true},  {0x05, true},  {0x06, true},   //  !"#$%
    {0x08, true},  {0x28, false}, {0x0A, true},  {0x0B, true},  {0x09, true},  {0x0D, true},   // &'()*+
    {0x33, false}, {0x0C, false}, {0x34, false}, {0x35, false},                                // ,-./
    {0x0B, false}, {0x02, false}, {0x03, false}, {0x04, false}, {0x05, false},                 // 01234
    {0x06, false}, {0x07, false}, {0x08, false}, {0x09, false}, {0x0A, false},                 // 56789
    {0x27, true},  {0x27, false}, {0x33, true},  {0x0D, false}, {0x34, true},  {0x35, true},   // :;<=>?
    {0x03, true},                                                                              // @
    {0x1E, true},  {0x30, true},  {0x2E, true},  {0x20, true},  {0x12, true},  {0x21, true},   // A-F
    {0x22, true},  {0x23, true},  {0x17, true},  {0x24, true},  {0x25, true},  {0x26, true},   // G-L
    {0x32, true},  {0x31, true},  {0x18, true},  {0x19, true},  {0x10, true},  {0x13, true},   // M-R
    {0x1F, true},  {0x14, true},  {0x16, true},  {0x2F, true},  {0x11, true},  {0x2D, true},   // S-X
    {0x15, true},  {0x2C, true},                                                               // Y-Z
    {0x1A, false}, {0x2B, false}, {0x1B, false}, {0x07, true},  {0x0C, true},  {0x29, false},  // [\]^_`
    {0x1E, false}, {0x30, false}, {0x2E, false}, {0x20, false}, {0x12, false}, {0x21, false},  // a-f
    {0x22, false}, {0x23, false}, {0x17, false}, {0x24, false}, {0x25, false}, {0x26, false},  // g-l
    {0x32, false}, {0x31, false}, {0x18, false}, {0x19, false}, {0x10, false}, {0x13, false},  // m-r
    {0x1F, false}, {0x14, false}, {0x16, false}, {0x2F, false}, {0x11, false}, {0x2D, false},  // s-x
    {0x15, false}, {0x2C, false},                                                              // y-z
    {0x1A, true},  {0x2B, true},  {0x1B, true},  {0x29, true},                                 // {|}~
}};

constexpr uint8_t kScanEscape = 0x01;
constexpr uint8_t kScanBackspace = 0x0E;
constexpr uint8_t kScanTab = 0x0F;
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanSpace = 0x39;

// The scan code goes in the high byte and the character in the low byte: 1Eh with 61h gives 1E61h.
KeyStroke Word(uint8_t scan, uint8_t ch, uint8_t modifiers) {
  return KeyStroke{static_cast<uint16_t>(scan << 8 | ch), modifiers};
}

// Alt forms of the typing keys: the digit row and - = have scan codes of their own.
uint8_t AltScan(uint8_t scan) {
  // Shifts the twelve keys 02h-0Dh to 78h-83h: the 1 key (02h) becomes 78h and the = key (0Dh)
  // becomes 83h. Backspace at 0Eh lies just outside and keeps its code.
  if (scan >= 0x02 && scan <= 0x0D) return static_cast<uint8_t>(scan - 0x02 + 0x78);
  if (scan == kScanTab) return 0xA5;
  return scan;
}

}  // namespace

// The enum value indexes the table unchecked, so key must be a real enumerator and the rows must
// keep the enum's order.
KeyStroke NamedKeyStroke(NamedKey key, uint8_t modifiers) {
  const NamedWords& w = kNamed[static_cast<size_t>(key)];
  // Only the strongest modifier picks the scan code, but the stroke still carries them all: F1
  // with Shift and Ctrl gives 5E00h with both bits set.
  const uint8_t scan = (modifiers & kModAlt) ? w.alt : (modifiers & kModCtrl) ? w.ctrl : (modifiers & kModShift) ? w.shift : w.plain;
  return Word(scan, 0, modifiers);
}

std::optional<KeyStroke> ByteKeyStroke(uint8_t byte) {
  switch (byte) {
    case 0x00: return Word(0x03, 0x00, kModCtrl);  // Ctrl+2 (Ctrl+@, Ctrl+Space)
    case 0x08:
    // Both bytes give the same word, 0E08h, since terminals differ in which one Backspace sends.
    case 0x7F: return Word(kScanBackspace, 0x08, 0);
    case 0x09: return Word(kScanTab, 0x09, 0);
    case 0x0A: return Word(kScanEnter, 0x0A, kModCtrl);
    case 0x0D: return Word(kScanEnter, 0x0D, 0);
    case 0x1B: return Word(kScanEscape, 0x1B, 0);
    case 0x1C: return Word(0x2B, 0x1C, kModCtrl);
    case 0x1D: return Word(0x1B, 0x1D, kModCtrl);
    case 0x1E: return Word(0x07, 0x1E, kModCtrl);
    case 0x1F: return Word(0x0C, 0x1F, kModCtrl);
    default: break;
  }
  if (byte >= 0x01 && byte <= 0x1A) {
    // Maps the control code back to its lower-case letter to find the key: 03h becomes c, table
    // index 43h, scan code 2Eh, so the word is 2E03h.
    const TypingKey& letter = kTyping['a' + byte - 1 - 0x20];
    return Word(letter.scan, byte, kModCtrl);
  }
  if (byte >= 0x20 && byte < 0x7F) {
    const TypingKey& k = kTyping[byte - 0x20];
    return Word(k.scan, byte, k.shifted ? kModShift : 0);
  }
  // Only bytes from 80h up get here; InputParser decodes those as UTF-8 instead.
  return std::nullopt;
}

// Takes the key from its plain stroke, then swaps the scan code and clears the character. Shift or
// Ctrl implied by the byte stays set beside Alt, so A gives 1E00h with Shift and Alt.
std::optional<KeyStroke> AltKeyStroke(uint8_t byte) {
  const std::optional<KeyStroke> plain = ByteKeyStroke(byte);
  if (!plain) return std::nullopt;
  const uint8_t scan = static_cast<uint8_t>(plain->key_word >> 8);
  const uint8_t modifiers = static_cast<uint8_t>(plain->modifiers | kModAlt);
  // Alt+Space keeps its blank; every other Alt key has no character.
  if (scan == kScanSpace) return Word(scan, 0x20, modifiers);
  // Must precede AltScan, which would turn 03h into 79h, the word for Alt+2 without Ctrl.
  if (byte == 0x00) return Word(0x03, 0x00, modifiers);
  return Word(AltScan(scan), 0, modifiers);
}

KeyStroke TypedCharacterStroke(uint8_t code) { return Word(0, code, 0); }

// The zero character tells this word, 0F00h, from plain Tab's 0F09h.
KeyStroke BackTabStroke() { return Word(kScanTab, 0, kModShift); }

}  // namespace platform
