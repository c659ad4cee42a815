// HelpKeyLoop: the viewer's own loop over its directly drawn screen, from one key or mouse
// button to the next, until Esc or F2.
#pragma once

namespace help {

struct HelpState;

enum class LoopExit { Quit, UtilityForm };

// Runs passes until the user quits, or F2 asks for the utility form (the screen is then saved
// and cleared for it).
LoopExit HelpKeyLoop(HelpState& state);

}  // namespace help
