// The loader's writers of the state file: `WriteStateFile` at the end of a run that loaded, the
// default state and the empty project's state.
#pragma once

#include "common/state_file.h"

namespace loader {

struct LoaderRun;

void WriteStateFile(LoaderRun& run);
void WriteDefaultState(LoaderRun& run);
// The ten slots saved as one array through a scratch file; a failure aborts the run with its
// message, and the old state file keeps its bytes.
void SaveState(LoaderRun& run, const common::StateSlots& slots);

}  // namespace loader
