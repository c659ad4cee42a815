// Drawing 24 lines of the page on show with their colour markup, the legend row put back, and
// the link marks painted light green.
#pragma once

#include <cstdint>

namespace help {

struct HelpState;

// The attribute that the colour mark's two characters set: background (with blink from "8" on)
// and foreground as hexadecimal digits in upper case; any other character gives the default
// (background 0, foreground 7). A missing character is 0.
int16_t MarkupAttr(char background, char foreground);

// Page lines TopLine to TopLine + 23 on rows 1 to 24, each clipped at column 80; BottomRow on
// row 25; then ColourLinks.
void RenderPage(HelpState& state);
// Every link mark (character 17 or 16) in grey on black on rows 1 to 25 becomes light green.
void ColourLinks(HelpState& state);

}  // namespace help
