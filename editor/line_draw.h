// The 17 line-draw sets: the legend shown on row 20 in place of the message line, the keys that
// insert a set's characters (Ctrl+F1 to Ctrl+F10) and step through the sets (Ctrl+F11, Ctrl+F12).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace editor {

struct EditorState;

inline constexpr int kLineDrawSets = 17;

// The ten characters of a set (1 to 17), code page 437; "M" and "S" stand for characters
// inserted differently (255 and a blank).
const std::array<uint8_t, 10>& LineDrawCharacters(int set);
// "F1:" c1 " F2:" c2 ... " F10:" c10.
std::string LineDrawSetLegend(int set);

void BuildLineDrawLegend(EditorState& s);
// Inserts character n (1 to 10) of the current set at the caret, replacing a selection.
void InsertLineDrawCharacter(EditorState& s, int n);
// The next (+1) or previous (-1) set, wrapping between 17 and 1.
void StepLineDrawSet(EditorState& s, int step);
void ToggleLineDrawLegend(EditorState& s);
void lblLineDraw_Click(EditorState& s);

}  // namespace editor
