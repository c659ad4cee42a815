// Moves of the text cursor over the page: single steps that scroll at the page's edges, word
// moves, the next link and the next cell showing a letter. The cursor is read from and put to
// the BIOS; a move that would leave the page sounds the error cue.
#pragma once

namespace help {

struct HelpState;

// False (after the error cue) when the step would leave the page.
bool StepLeft(HelpState& state);
bool StepRight(HelpState& state);
void WordLeft(HelpState& state);
void WordRight(HelpState& state);
// The cursor on the first character of the next link's text; from the last link on to the title.
void NextLink(HelpState& state);
// The cursor on the next cell that shows the letter, past the run of it that the cursor stands
// in; the error cue, and the cursor stays, when no cell of the page shows it.
void LetterJump(HelpState& state, char letter);

}  // namespace help
