// `LoadProject`: a project file read line by line, each module or text-file line divided; any
// other file divided itself.
#pragma once

namespace loader {

struct LoaderRun;

void LoadProject(LoaderRun& run);

}  // namespace loader
