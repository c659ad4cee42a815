// `CreateNewSource`: a module named on the command line that does not exist, created after
// asking, with its comment header, and loaded as a module without subroutines.
#pragma once

namespace loader {

struct LoaderRun;

void CreateNewSource(LoaderRun& run);

}  // namespace loader
