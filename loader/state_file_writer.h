// The loader's writers of the state file: `WriteStateFile` at the end of a run that loaded, the
// default state and the empty project's state.
#pragma once

#include "common/state_file.h"

namespace loader {

struct LoaderRun;

void WriteStateFile(LoaderRun& run);
void WriteDefaultState(LoaderRun& run);
// The old file deleted, the ten slots saved as one array.
void SaveState(LoaderRun& run, const common::StateSlots& slots);

}  // namespace loader
