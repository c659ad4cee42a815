// The paste file THELP\HPASTE.DAT, through which the editor takes over the viewer's clipboard
// after a help run: the clipboard text (with its own CR LF between lines), CR LF, one Ctrl-Z.
#pragma once

#include <optional>
#include <string>

namespace help {

struct HelpState;

// Writes the whole text as the paste file, replacing what it held through a scratch file, so
// that text copied once reaches the editor once. Nothing is written for no text (nullopt or
// empty): the editor's clipboard then stays as it was. Failures are not reported.
void SavePasteFile(HelpState& state, const std::optional<std::string>& paste_item);

}  // namespace help
