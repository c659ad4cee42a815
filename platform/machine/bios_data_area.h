// Linear addresses of the BIOS data area fields and the low memory bytes that programs read and
// write directly. Devices keep their state here so a program that pokes these bytes is honoured.
#pragma once

#include <cstdint>

namespace platform::bda {

inline constexpr uint32_t kPrinterPorts = 0x408;     // 4 words: LPT1-LPT4 base ports, 0 = none
inline constexpr uint32_t kEquipment = 0x410;        // word: equipment list (int 11h)
inline constexpr uint32_t kMemorySizeKb = 0x413;     // word: conventional memory (int 12h)
inline constexpr uint32_t kShiftFlags = 0x417;       // byte: shift and toggle states
inline constexpr uint32_t kShiftFlags2 = 0x418;      // byte: keys held down
inline constexpr uint32_t kKeyBufferHead = 0x41A;    // word: offset in segment 40h
inline constexpr uint32_t kKeyBufferTail = 0x41C;    // word: offset in segment 40h
inline constexpr uint32_t kKeyBuffer = 0x41E;        // 16 words by default
inline constexpr uint32_t kVideoMode = 0x449;        // byte
inline constexpr uint32_t kScreenColumns = 0x44A;    // word
inline constexpr uint32_t kPageSizeBytes = 0x44C;    // word
inline constexpr uint32_t kPageOffset = 0x44E;       // word: start of the active page
inline constexpr uint32_t kCursorPositions = 0x450;  // 8 words: column low, row high
inline constexpr uint32_t kCursorShape = 0x460;      // word: end line low, start line high
inline constexpr uint32_t kActivePage = 0x462;       // byte
inline constexpr uint32_t kCrtPort = 0x463;          // word: 3D4h colour, 3B4h monochrome
inline constexpr uint32_t kCrtModeSelect = 0x465;    // byte
inline constexpr uint32_t kTickCount = 0x46C;        // dword: ticks since midnight
inline constexpr uint32_t kMidnightFlag = 0x470;     // byte
inline constexpr uint32_t kPrinterTimeouts = 0x478;  // 4 bytes
inline constexpr uint32_t kKeyBufferStart = 0x480;   // word: offset in segment 40h
inline constexpr uint32_t kKeyBufferEnd = 0x482;     // word: offset in segment 40h
inline constexpr uint32_t kRowsMinusOne = 0x484;     // byte (EGA and later)
inline constexpr uint32_t kCharHeight = 0x485;       // word (EGA and later)
inline constexpr uint32_t kEgaInfo = 0x487;          // byte
inline constexpr uint32_t kKeyboardFlags3 = 0x496;   // byte: bit 4 = enhanced keyboard

// Low memory outside the BIOS data area: 0050:0000 print-screen status, through 0521h.
inline constexpr uint32_t kPrintScreenStatus = 0x500;
inline constexpr uint32_t kLowBytesEnd = 0x521;

// The ROM's machine model byte at F000:FFFE.
inline constexpr uint32_t kModelByte = 0xFFFFE;

}  // namespace platform::bda
