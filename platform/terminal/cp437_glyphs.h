// The glyphs of code page 437 as the screen shows them: all 256 codes, the control codes 01h-1Fh
// and 7Fh as their pictures. Typed text comes back the other way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The Unicode character that shows a screen byte (00h shows as a blank).
char32_t Cp437Glyph(uint8_t code);
// The code of a typed character: ASCII as it is, the characters of 80h-FFh by their glyph;
// nothing for a character that code page 437 lacks or for a control character.
std::optional<uint8_t> Cp437FromTyped(char32_t character);
// The code whose screen glyph is the character (01h-FFh, the control pictures and the house
// included), as a child's output shows it; nothing for a character that the screen cannot show.
std::optional<uint8_t> Cp437FromGlyph(char32_t character);
// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace platform
