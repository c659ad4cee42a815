// Turns the bytes that a terminal sends into key strokes and mouse reports: the escape strings
// of xterm, tmux and screen, rxvt and the Linux console, their modifier parameters, SGR and X10
// mouse reports, and UTF-8 text, which becomes code page 437.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/keyboard/keyboard_bios.h"
#include "platform/terminal/byte_source.h"

namespace platform {

// The pointer over a cell (0-based) with the buttons down after the report (MouseButton bits).
struct MouseReport {
  uint16_t row = 0;
  uint16_t column = 0;
  uint8_t buttons = 0;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

using InputEvent = std::variant<KeyStroke, MouseReport>;

class InputParser {
 public:
  // The next event, or nothing when the source has no more bytes for now. Bytes that make no
  // event (unknown sequences, characters outside the code page) are consumed and dropped.
  std::optional<InputEvent> Next(ByteSource& source);

 private:
  std::optional<InputEvent> AfterEscape(ByteSource& source);
  std::optional<InputEvent> ControlSequence(ByteSource& source);
  std::optional<InputEvent> Ss3(ByteSource& source);
  std::optional<InputEvent> SgrMouse(ByteSource& source);
  std::optional<InputEvent> X10Mouse(ByteSource& source);
  std::optional<InputEvent> Utf8(uint8_t lead, ByteSource& source);
  MouseReport Mouse(int code, int x, int y, bool release);

  // X10 reports do not say which button went up, so the parser keeps what is down.
  uint8_t buttons_ = 0;
  // Ctrl for the key of a sequence typed after Esc; a byte read after Esc Esc that starts no
  // sequence, kept for the next event.
  uint8_t escape_modifiers_ = 0;
  std::optional<uint8_t> pending_;
};

// All the events in a string (tests, keys sent on in bulk).
std::vector<InputEvent> ParseAll(const std::string& bytes);

}  // namespace platform
