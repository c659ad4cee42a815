// TARNIVO.CFG: the colour scheme, the compiler and the screen editor; the four colour schemes;
// Desktop > Display Colors and Environment.
#pragma once

#include <string>

namespace editor {

struct EditorState;

// Reads the settings file (a missing or short one completed with "1", "", "") and applies its
// colour scheme.
void LoadSettings(EditorState& s);
void ApplyColourScheme(EditorState& s);
void zscDisplay_Click(EditorState& s);
void zscEnvironment_Click(EditorState& s);

}  // namespace editor
