// HelpMain: the viewer's one driver loop. The key loop and the utility form take turns; the form
// runs modally inside it and hands back to the key loop when it closes.
#pragma once

namespace help {

struct HelpState;

// Runs the viewer from start-up to its end.
void HelpMain(HelpState& state);
// After start-up: the key loop and the utility form in turn, until the user quits.
void RunHelpPages(HelpState& state);

// The end of the program: keys flushed, files closed, the screen cleared grey on black, BIOS
// output, the library shut down.
void Quit(HelpState& state);

}  // namespace help
