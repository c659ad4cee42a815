// The loader's exits. None returns: each ends the run by throwing its ending to LoaderMain.
#pragma once

#include <string_view>

namespace loader {

struct LoaderRun;

// Started by the user: the farewell screen; started by the editor: a cleared screen. This run's
// own pieces and list lines are undone first.
[[noreturn]] void AbortLoad(LoaderRun& run);
// Deletes the index files and TEMP\, shows the farewell screen and ends.
[[noreturn]] void ExitScreen(LoaderRun& run);
// Nothing to load: started by the user, the default state and the editor.
[[noreturn]] void DefaultStart(LoaderRun& run);
// The end of a run that loaded: started by the user, the hand-over to TARNIVO.EXE.
[[noreturn]] void FinishLoader(LoaderRun& run);
// A work file, list, piece or new module that could not be written or deleted: the message
// with the DOS error text of the library's last error, then AbortLoad.
[[noreturn]] void AbortOnWriteFailure(LoaderRun& run, std::string_view message);
// Cleared screen, library shut down, the program ends.
[[noreturn]] void EndQuietly(LoaderRun& run);

// "/NP:": the index files deleted, TEMP\ removed and made again, empty.
void ResetLoadedSet(LoaderRun& run);
// TEMP\ made when it does not exist.
void EnsureTempDir(LoaderRun& run);

}  // namespace loader
