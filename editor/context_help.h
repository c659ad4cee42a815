// F1: the help viewer run on the topic of the command in progress or the word at the caret, and
// the paste-back of what the user copied there into the editor's clipboard; the About box.
#pragma once

#include <string>
#include <string_view>

namespace editor {

struct EditorState;

inline constexpr std::size_t kPasteBackLimit = 18000;
// The longest topic passed: the child's whole command tail.
inline constexpr std::size_t kTopicLimit = 126;

void zhcLoader_Click(EditorState& s);
void RunContextHelp(EditorState& s);
void zenuAbout_Click(EditorState& s);

// The topic F1 asks for in this text with the caret at sel_start: the word at the caret, a call
// as NAME(), "TEXT EDITOR COMMANDS" for a text of two characters or fewer, "CONTENTS" for none.
std::string CaretTopic(std::string_view text, int32_t sel_start);

// The PasteFile's lines, each followed by CR LF, stopping before the line that would take the
// text past the paste-back limit; an unterminated last line is a line.
std::string PasteBackText(EditorState& s);

}  // namespace editor
