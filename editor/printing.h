// File > Print and the print panel Frame6: the selection, the clipboard, the window, the current
// subroutine or the current module, sent to LPT1, LPT2, the first ready port, or a file.
#pragma once

#include <string>

namespace editor {

struct EditorState;

void zfcPrint_Click(EditorState& s);
void Command2_Click(EditorState& s);
void Command3_Click(EditorState& s);
void Option20_Click(EditorState& s);

// The first of ports from..to whose status says it is ready; 0 when none is.
int16_t FirstReadyPort(EditorState& s, int16_t from, int16_t to);

}  // namespace editor
