// The caret status (row and column), the status line (block information, free capacity, the
// Caps, Num and Insert letters) and the 250 ms timer that refreshes them.
#pragma once

namespace editor {

struct EditorState;

inline constexpr int kEditBoxCapacity = 32500;
inline constexpr int kFreeWarning = 500;
inline constexpr int kColumnWarning = 2048;

void Timer1_Timer(EditorState& s);
void UpdateCaretStatus(EditorState& s);
inline void RefreshCaretStatus(EditorState& s) { UpdateCaretStatus(s); }
void UpdateStatusLine(EditorState& s);

}  // namespace editor
