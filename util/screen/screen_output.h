// Text on the screen without the forms layer: written straight into video memory or through
// the video BIOS, as the output switch says; the page that is written and the page that is shown.
#pragma once

#include <cstdint>
#include <string_view>

namespace util {

class Library;

// Writes text from the 1-based (row, column) on the write page. Attribute 0 leaves the
// attributes on screen as they are. Direct: the cursor stays and the text runs on into the next
// rows; BIOS: the cursor is left behind the text, and with attribute 0 control characters act.
void PrintAt(Library& lib, std::string_view text, int16_t row, int16_t column, int16_t attribute);
// Blanks in the attribute over the whole screen; the cursor to the top-left corner.
void ClearScreen(Library& lib, int16_t attribute);

void BiosOutputOn(Library& lib);
void DirectOutput(Library& lib);

// Pages 0 to 7 whose start fits 16 bits; other pages change nothing. The shown page stays.
void SetWritePage(Library& lib, int16_t page);
// Makes the page the displayed page through the BIOS; the write page stays.
void ShowVideoPage(Library& lib, int16_t page);

}  // namespace util
