// The viewer's start: the display, the program directory, the help files moved into THELP\ on
// the first run, the line index of the help file, the start screen and the legend on row 25.
#pragma once

#include <string>
#include <string_view>

namespace help {

struct HelpState;

// False when the program must end (library start-up failed, no help file, a help file without
// lines); else the help file is open and the first page (or the empty page) is on show.
bool HelpStartup(HelpState& state);

// Makes THELP\ and moves the help file and the auxiliary files 1 to 9 into it; failures ignored.
void InstallHelpFiles(HelpState& state);

// The key legend on row 25.
void WriteLegend(HelpState& state);

// The topic of the command tail: trimmed, upper case, "CONTENTS" when empty.
std::string TopicFromTail(std::string_view tail);

}  // namespace help
