// Display set-up of the loader.
#include "loader/loader_display.h"

#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/questions.h"
#include "util/lib/last_error.h"
#include "util/lib/lib_startup.h"

namespace loader {

namespace {
// Fills the run's display record in an order that matters: the video segment is read after the
// library's start-up, and a start-up error ends the run first.
constexpr uint16_t kColourSegment = 0xB800;
constexpr int16_t kRegionFill = 176;
}  // namespace

void InitLoaderDisplay(LoaderRun& run) {
  ApplyDesktopColours(run);
  util::LibStartup(run.lib, run.display.record);
  if (util::LibLastError(run.lib) != 0) {
    ClearLoaderScreen(run);
    util::LibShutdown(run.lib);
    // The Ending is empty, so start_editor stays false and LoaderMain returns without running a
    // later step.
    throw LoaderEnding{Ending{}};
  }
  run.display.record.FillChar = kRegionFill;
  if (run.display.record.VideoSegment == kColourSegment) {
    run.display.cursor_shapes = {6, 7, 4, 7};
  } else {
    run.display.cursor_shapes = {12, 13, 5, 13};
  }
}

}  // namespace loader
