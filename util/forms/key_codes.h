// The key codes and shift states that KeyDown and KeyUp handlers receive. Ctrl with a letter is
// reported as the letter's control code (Ctrl+A = 1 ... Ctrl+Z = 26) with the Ctrl bit set.
#pragma once

#include <cstdint>

#include "platform/keyboard/keyboard_bios.h"

namespace forms {

namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 127;
inline constexpr int kF1 = 112;  // F1 to F12 are 112 to 123
inline constexpr int kF12 = 123;
constexpr int F(int n) { return kF1 + n - 1; }
constexpr int Ctrl(char letter) { return (letter | 0x20) - 'a' + 1; }
}  // namespace key

// Shift-state bits.
namespace shift {
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
}  // namespace shift

// The keyboard BIOS's shift-flag bits at 0040:0017, as masks of the byte.
namespace bios_flags {
constexpr uint8_t Mask(platform::ShiftFlag flag) { return static_cast<uint8_t>(flag); }
inline constexpr uint8_t kRightShift = Mask(platform::ShiftFlag::RightShift);
inline constexpr uint8_t kLeftShift = Mask(platform::ShiftFlag::LeftShift);
inline constexpr uint8_t kCtrl = Mask(platform::ShiftFlag::Ctrl);
inline constexpr uint8_t kAlt = Mask(platform::ShiftFlag::Alt);
inline constexpr uint8_t kScrollLock = Mask(platform::ShiftFlag::ScrollLock);
inline constexpr uint8_t kNumLock = Mask(platform::ShiftFlag::NumLock);
inline constexpr uint8_t kCapsLock = Mask(platform::ShiftFlag::CapsLock);
inline constexpr uint8_t kInsert = Mask(platform::ShiftFlag::Insert);
}  // namespace bios_flags

// BIOS key words (scan code high, character low) of the keys that the layer itself tells apart.
namespace bios_key {
inline constexpr uint16_t kEnter = 0x1C0D;
inline constexpr uint16_t kEscape = 0x011B;
inline constexpr uint16_t kTab = 0x0F09;
inline constexpr uint16_t kShiftTab = 0x0F00;
inline constexpr uint16_t kBackspace = 0x0E08;
inline constexpr uint16_t kSpace = 0x3920;
inline constexpr uint16_t kHome = 0x4700;
inline constexpr uint16_t kUp = 0x4800;
inline constexpr uint16_t kPageUp = 0x4900;
inline constexpr uint16_t kLeft = 0x4B00;
inline constexpr uint16_t kRight = 0x4D00;
inline constexpr uint16_t kEnd = 0x4F00;
inline constexpr uint16_t kDown = 0x5000;
inline constexpr uint16_t kPageDown = 0x5100;
inline constexpr uint16_t kInsert = 0x5200;
inline constexpr uint16_t kDelete = 0x5300;
inline constexpr uint16_t kCtrlHome = 0x7700;
inline constexpr uint16_t kCtrlEnd = 0x7500;
// F1-F10 are scan codes 3Bh-44h, F11 and F12 85h and 86h; Ctrl+F1-F10 5Eh-67h, Ctrl+F11/F12
// 89h/8Ah.
constexpr uint16_t F(int n) { return static_cast<uint16_t>((n <= 10 ? 0x3A + n : 0x85 + n - 11) << 8); }
constexpr uint16_t CtrlF(int n) { return static_cast<uint16_t>((n <= 10 ? 0x5D + n : 0x89 + n - 11) << 8); }
// Alt with a letter: the letter's scan code and character 0.
uint16_t AltLetter(char letter);
uint16_t CtrlLetter(char letter);
// A typed character: its scan code on a US keyboard where it has one, 0 otherwise.
uint16_t Char(uint8_t ch);
}  // namespace bios_key

}  // namespace forms
