// The record through which start-up tells a program what the machine is, and through which the
// program hands regions and attributes to the screen routines. Every field is a 16-bit integer;
// a program embeds it among its own fields.
#pragma once

#include <cstdint>

namespace util {

struct DisplayRecord {
  uint16_t VideoSegment = 0;  // B800h below mode 7, B000h for mode 7, A000h above
  int16_t AdapterFlags = 0;   // AdapterFlag bits
  int16_t ScreenRows = 0;
  int16_t ScreenColumns = 0;
  int16_t VideoMode = 0;
  int16_t MouseButtons = 0;  // 0 = no mouse
  int16_t Row1 = 0;          // region rectangle, 1-based, inclusive
  int16_t Col1 = 0;
  int16_t Row2 = 0;
  int16_t Col2 = 0;
  int16_t FillAttr = 0;
  int16_t FieldAttr = 0;
  int16_t FillChar = 0;
  // Display memory of an EGA or VGA in KB (written only when one answers); the swap shell's
  // field and mouse-zone setters read their format or button mask from this same word.
  int16_t EgaMemoryKb = 0;
  int16_t ConventionalKb = 0;
  int16_t XmsKb = 0;
  int16_t EmsKb = 0;
  int16_t SnowGuard = 0;  // -1: wait for the horizontal retrace before writing video memory
  int16_t DosMajor = 0;
  int16_t DosMinor = 0;
  int16_t MouseState = 0;
};

// The bits of AdapterFlags.
enum class AdapterFlag : int16_t {
  ColourAtPowerOn = 0x80,
  Hercules = 0x40,
  Vga = 0x10,
  EgaMono = 0x08,
  EgaColour = 0x04,
  MemoryAtB000 = 0x02,
  MemoryAtB800 = 0x01,
};

}  // namespace util
