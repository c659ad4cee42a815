// The loader's exits and the /NP: reset.
#include "loader/loader_exits.h"

#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/questions.h"
#include "loader/state_file_writer.h"
#include "loader/work_file_io.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"
#include "util/files/directories.h"
#include "util/files/file_delete.h"
#include "util/files/file_search.h"
#include "util/files/file_tree.h"

namespace loader {

namespace {
// The farewell removes what it can: a file it cannot delete is left for the next /NP: or quit.
void DeleteWorkFiles(LoaderRun& run) {
  for (const std::string* file : run.paths.IndexFiles()) (void)util::DeleteFile(run.lib, *file);
  if (util::DirExists(run.lib, run.paths.temp_dir) != 0) (void)util::RemoveTree(run.lib, run.paths.temp_dir);
}

[[noreturn]] void End(LoaderRun& run, Ending ending) {
  util::LibShutdown(run.lib);
  throw LoaderEnding{std::move(ending)};
}
}  // namespace

void AbortLoad(LoaderRun& run) {
  run.journal.Undo(run);
  if (!run.LocalCopyPath.empty()) (void)util::DeleteFile(run.lib, run.LocalCopyPath);
  if (!run.StartedByEditor) ExitScreen(run);
  EndQuietly(run);
}

void AbortOnWriteFailure(LoaderRun& run, std::string_view message) {
  const int16_t error = run.lib.LibError;
  Tell(run, WithDosErrorText(message, error));
  AbortLoad(run);
}

void ExitScreen(LoaderRun& run) {
  run.journal.Discard(run);
  DeleteWorkFiles(run);
  PaintFarewell(run);
  End(run, Ending{});
}

void DefaultStart(LoaderRun& run) {
  if (run.StartedByEditor) EndQuietly(run);
  WriteDefaultState(run);
  FinishLoader(run);
}

void FinishLoader(LoaderRun& run) {
  run.journal.Discard(run);
  if (!run.LocalCopyPath.empty()) (void)util::DeleteFile(run.lib, run.LocalCopyPath);
  if (run.StartedByEditor) EndQuietly(run);
  if (!Exists(run.lib, run.paths.editor_program)) ExitScreen(run);
  ClearLoaderScreen(run);
  End(run, Ending{true, run.paths.editor_program});
}

void EndQuietly(LoaderRun& run) {
  run.journal.Discard(run);
  ClearLoaderScreen(run);
  End(run, Ending{});
}

void ResetLoadedSet(LoaderRun& run) {
  // What is not deleted would be loaded again beside the new set: the run stops instead.
  for (const std::string* file : run.paths.IndexFiles()) {
    if (util::DeleteFile(run.lib, *file) != 0) AbortOnWriteFailure(run, CouldNotDelete(*file));
  }
  if (util::DirExists(run.lib, run.paths.temp_dir) != 0 && util::RemoveTree(run.lib, run.paths.temp_dir) != 0) {
    AbortOnWriteFailure(run, CouldNotDelete(run.paths.temp_dir));
  }
  EnsureTempDir(run);
}

void EnsureTempDir(LoaderRun& run) {
  // A TEMP\ that cannot be made shows as the failure of the first piece written into it.
  if (util::DirExists(run.lib, run.paths.temp_dir) == 0) (void)util::MakeDir(run.lib, run.paths.temp_dir);
}

}  // namespace loader
