// The loader's exits and the /NP: reset.
#include "loader/loader_exits.h"

#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/state_file_writer.h"
#include "loader/work_file_io.h"
#include "util/lib/lib_startup.h"
#include "util/files/directories.h"
#include "util/files/file_search.h"
#include "util/files/file_tree.h"

namespace loader {

namespace {
void DeleteIndexFiles(LoaderRun& run) {
  RemoveFile(run.lib, run.paths.state_file);
  RemoveFile(run.lib, run.paths.sub_map);
  RemoveFile(run.lib, run.paths.module_list);
}

[[noreturn]] void End(LoaderRun& run, Ending ending) {
  util::LibShutdown(run.lib);
  throw LoaderEnding{std::move(ending)};
}
}  // namespace

void AbortLoad(LoaderRun& run) {
  run.journal.Undo(run);
  if (!run.LocalCopyPath.empty()) RemoveFile(run.lib, run.LocalCopyPath);
  if (!run.StartedByEditor) ExitScreen(run);
  EndQuietly(run);
}

void ExitScreen(LoaderRun& run) {
  run.journal.Discard(run);
  DeleteIndexFiles(run);
  if (util::DirExists(run.lib, run.paths.temp_dir) != 0) util::RemoveTree(run.lib, run.paths.temp_dir);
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
  if (!run.LocalCopyPath.empty()) RemoveFile(run.lib, run.LocalCopyPath);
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
  DeleteIndexFiles(run);
  if (util::DirExists(run.lib, run.paths.temp_dir) != 0) util::RemoveTree(run.lib, run.paths.temp_dir);
  EnsureTempDir(run);
}

void EnsureTempDir(LoaderRun& run) {
  if (util::DirExists(run.lib, run.paths.temp_dir) == 0) util::MakeDir(run.lib, run.paths.temp_dir);
}

}  // namespace loader
