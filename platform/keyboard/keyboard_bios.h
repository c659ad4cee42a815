// The keyboard BIOS: keys from the terminal wait at the keyboard controller until interrupt 09h
// takes them into the type-ahead buffer of the BIOS data area and sets the shift-state bytes for
// the key; interrupt 16h reads them. Everything lives at its BIOS address, so a program that
// stuffs the buffer or pokes the shift bytes directly is honoured.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/machine/registers.h"

namespace platform {

class Machine;

// The shift and toggle byte at 0040:0017.
enum class ShiftFlag : uint8_t {
  RightShift = 0x01,
  LeftShift = 0x02,
  Ctrl = 0x04,
  Alt = 0x08,
  ScrollLock = 0x10,
  NumLock = 0x20,
  CapsLock = 0x40,
  Insert = 0x80,
};
// The bits of that byte that say which keys are held, as opposed to the toggles.
inline constexpr uint8_t kHeldModifierMask = 0x0F;

// The keys-held byte at 0040:0018.
enum class HeldFlag : uint8_t {
  LeftCtrl = 0x01,
  LeftAlt = 0x02,
  SysReq = 0x04,
  ScrollLock = 0x10,
  NumLock = 0x20,
  CapsLock = 0x40,
  Insert = 0x80,
};

// Scan codes that the BIOS acts on itself.
enum class ScanCode : uint8_t {
  CapsLock = 0x3A,
  NumLock = 0x45,
  ScrollLock = 0x46,
  Insert = 0x52,
};

enum class KeyboardFunction : uint8_t {
  Read = 0x00,
  Peek = 0x01,
  ShiftFlags = 0x02,
  ReadEnhanced = 0x10,
  PeekEnhanced = 0x11,
  ShiftFlagsEnhanced = 0x12,
};

// One key press as the terminal reports it: the BIOS key word (scan code << 8 | character) and
// the modifiers held with it (ShiftFlag bits 0-3). A key word of 0 carries modifiers only.
struct KeyStroke {
  uint16_t key_word = 0;
  uint8_t modifiers = 0;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

class KeyboardBios {
 public:
  explicit KeyboardBios(Machine& machine);

  // A key arrives at the keyboard controller and raises interrupt 09h.
  void Press(KeyStroke stroke);
  // A look at the keyboard that finds the buffer empty first asks this pump for new input (the
  // terminal console sets one), so a program that only peeks still sees keys arrive.
  void SetInputPump(std::function<void()> pump) { input_pump_ = std::move(pump); }
  // Key strokes not yet taken by interrupt 09h.
  size_t pending_strokes() const { return controller_.size(); }
  // Whether a key pressed now would find room in the type-ahead buffer. Input that arrives
  // faster than the program reads (a paste) waits at its source instead of being dropped.
  bool HasRoomForKey() const;

  // The type-ahead buffer, as interrupt 16h sees it.
  bool BufferEmpty() const;
  std::optional<uint16_t> PeekBuffer() const;
  std::optional<uint16_t> TakeFromBuffer();
  // The key at the head of the buffer with the modifiers it was typed with: the shift byte's
  // held keys when it is the last key waiting (the byte is its, or what a program set there);
  // with other keys behind it, which have set the byte since, those that interrupt 09h recorded
  // for it (none for a word that a program stuffed). A program that reads the key through
  // interrupt 16h pairs it with these.
  std::optional<KeyStroke> StrokeAtHead() const;
  // The same, taken from the buffer: a key sent on to a child.
  std::optional<KeyStroke> TakeStrokeFromBuffer();
  // False when the buffer is full (the key is dropped, as the BIOS does).
  bool PutInBuffer(uint16_t key_word);

 private:
  struct Bounds {
    uint16_t start, end, head, tail;
  };
  Bounds ReadBounds() const;
  uint16_t Next(const Bounds& b, uint16_t offset) const;
  void HardwareInterrupt();
  void Service(Registers& regs);
  void OnPoll();
  // Standard functions 00h and 01h do not know the keys of the 101-key keyboard: such words are
  // dropped and E0h/F0h characters become 0.
  std::optional<uint16_t> StandardForm(uint16_t key_word) const;
  uint16_t WaitForKey(bool enhanced);
  std::optional<uint16_t> PeekKey(bool enhanced);
  // Writes the word at the tail; the offset it went to, nothing when the buffer is full.
  std::optional<uint16_t> Store(uint16_t key_word);

  Machine& machine_;
  std::deque<KeyStroke> controller_;
  std::function<void()> input_pump_;
  // The stroke that interrupt 09h stored at each word of the BIOS data area's first 256 bytes
  // (where a buffer can lie), by offset / 2.
  std::array<KeyStroke, 128> stored_{};
  // Terminals report no key releases: the modifiers of a key are let go at the first poll point
  // after a program took that key from the buffer, or when the next key comes.
  bool release_due_ = false;
};

}  // namespace platform
