// What the loader writes straight to the screen: its cleared screen, the progress line, the
// state file's "Processing" word, and the farewell screen.
#pragma once

#include <string_view>

namespace loader {

struct LoaderRun;

void ClearLoaderScreen(LoaderRun& run);
// "LOADING " lines in colour 11, "PARSING " lines in colour 9, on black.
void ShowProgress(LoaderRun& run, std::string_view text, int colour);
void ShowStateProcessing(LoaderRun& run);
void HideStateProcessing(LoaderRun& run);
// Rows 1 to 25 filled with character 255 in colour 10 on black, then the farewell text.
void PaintFarewell(LoaderRun& run);

}  // namespace loader
