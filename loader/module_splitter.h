// `SplitModule` and `CopyWholeModule`: one module or text file named by CurrentFile turned into
// pieces in TEMP\, with its lines in the piece map and the module list.
#pragma once

namespace loader {

struct LoaderRun;

void SplitModule(LoaderRun& run);
// Copies CurrentFile whole to its piece (named from FileNamePart and FileKind).
void CopyWholeModule(LoaderRun& run);

}  // namespace loader
