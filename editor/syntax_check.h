// Run > Syntax Check: the selected item checked line by line, the report on the clipboard.
#pragma once

namespace editor {

struct EditorState;

void zrcSyntax_Click(EditorState& s);

}  // namespace editor
