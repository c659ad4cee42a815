// Keys from the BIOS type-ahead buffer (0040:001E, head at 041Ah, tail at 041Ch) through
// interrupt 16h, turned into the key code, shift state and character that handlers receive: keys
// a program stuffs into the buffer reach the focused control exactly as typed keys do.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {
class Machine;
}

namespace forms {

struct KeyStroke {
  uint16_t word = 0;     // the BIOS key word: scan code high, character low
  int code = 0;          // KeyDown/KeyUp key code; 0 for a key the layer does not report
  int shift = 0;         // shift state: 1 Shift, 2 Ctrl, 4 Alt
  uint8_t ch = 0;        // KeyPress character when has_char
  bool has_char = false;

  uint8_t scan() const { return static_cast<uint8_t>(word >> 8); }
};

// The translation of one key word with the shift flags read when it was taken.
KeyStroke TranslateKey(uint16_t word, uint8_t bios_shift_flags);

// The character of an access key typed with Alt, 0 when the key is none: the letter, digit or
// symbol of its key (Alt+F gives 'F', Alt+[ gives '['), or a character that no key has, typed
// while Alt is held (character 240 of code page 437).
uint8_t AltAccessChar(const KeyStroke& key);

class KeyInput {
 public:
  explicit KeyInput(platform::Machine& machine);

  bool Available() const;
  std::optional<KeyStroke> Take();
  uint8_t ShiftFlags() const;
  bool InsertOn() const;
  void SetInsert(bool on);

  // Puts a key word at the tail, as a program's stuffing does; false when the buffer is full.
  bool Stuff(uint16_t word);

 private:
  bool Enhanced() const;
  uint16_t BufferStart() const;
  uint16_t BufferEnd() const;

  platform::Machine& machine_;
};

}  // namespace forms
