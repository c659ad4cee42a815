// The loader's display set-up: the forms layer's desktop colour table, the library's start-up
// into the display record, then the program's own words of the record.
#pragma once

namespace loader {

struct LoaderRun;

// Ends the program (screen cleared) when the library's start-up leaves an error.
void InitLoaderDisplay(LoaderRun& run);

}  // namespace loader
