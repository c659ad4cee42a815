// Direct screen output of the loader.
#include "loader/loader_screen.h"

#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/progress_text.h"
#include "util/screen/paint_region.h"
#include "util/screen/screen_output.h"

namespace loader {

namespace {
// Writes the loader's texts at fixed screen positions through the library's PrintAt, which takes
// row, then column, then colour. Clearing uses the run's ScreenAttr, while the farewell goes
// through the shared display record.
constexpr int16_t kStateColour = 3;       // "Processing" in colour 3 on black
constexpr int16_t kFarewellFill = 10;     // character 255 in colour 10 on black
constexpr int16_t kFarewellColour = 9;
}  // namespace

void ClearLoaderScreen(LoaderRun& run) { util::ClearScreen(run.lib, run.ScreenAttr); }

void ShowProgress(LoaderRun& run, std::string_view text, int colour) {
  util::PrintAt(run.lib, ProgressText(text), kProgressRow, kProgressColumn, static_cast<int16_t>(colour));
}

void ShowStateProcessing(LoaderRun& run) { util::PrintAt(run.lib, kStateProcessing, 12, 22, kStateColour); }

void HideStateProcessing(LoaderRun& run) {
  // The shown text starts at column 22 with ten blanks, so its word begins at 32 and 16 blanks
  // cover it, dots included.
  util::PrintAt(run.lib, std::string(16, ' '), 12, 32, kStateColour);
}

void PaintFarewell(LoaderRun& run) {
  // Overwrites the record's region and fill for good; ExitScreen ends the run right after.
  run.display.record.Row1 = 1;
  run.display.record.Col1 = 1;
  run.display.record.Row2 = 25;
  run.display.record.Col2 = 80;
  run.display.record.FillChar = 255;
  run.display.record.FillAttr = kFarewellFill;
  util::PaintRegion(run.lib, run.display.record);
  util::PrintAt(run.lib, kFarewell, 18, 27, kFarewellColour);
}

}  // namespace loader
