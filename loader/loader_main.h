// `LoaderMain`: display set-up, the command line, then one of remove, reset-then-load, add,
// load, create or default start; the state file; the ending.
#pragma once

#include "loader/loader_run.h"

namespace loader {

// Runs the loader over the library of this run; returns how the program is to end (the library
// is shut down by then).
Ending LoaderMain(LoaderRun& run);

// The question for files of any other kind, and the text-file branch; returns only for project,
// module and converted files.
void PromptConversion(LoaderRun& run);

}  // namespace loader
