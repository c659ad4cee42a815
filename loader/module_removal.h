// `RemoveModule`: one module with its subroutines dropped from the piece map, its pieces deleted
// and the module list rebuilt from the remaining module lines.
#pragma once

namespace loader {

struct LoaderRun;

[[noreturn]] void RemoveModule(LoaderRun& run);

}  // namespace loader
