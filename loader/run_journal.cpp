// Undo of one run's pieces and list lines.
#include "loader/run_journal.h"

#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/work_file_io.h"
#include "util/files/directories.h"
#include "util/files/file_copy.h"
#include "util/files/file_delete.h"
#include "util/files/file_search.h"
#include "util/files/safe_replace.h"
#include "util/lib/library.h"

namespace loader {

namespace {
// A name in the program directory that no entry uses; empty when none is left.
std::string ScratchName(LoaderRun& run) {
  const std::string name = util::UniqueFileName(run.lib, run.paths.program_dir);
  return name.empty() ? std::string() : run.paths.program_dir + name;
}
}  // namespace

void RunJournal::Begin(LoaderRun& run) {
  if (begun_) return;
  begun_ = true;
  for (const std::string* file : {&run.paths.sub_map, &run.paths.module_list}) {
    Kept kept{*file, {}};
    if (Exists(run.lib, *file)) {
      kept.copy = ScratchName(run);
      if (kept.copy.empty() || util::CopyFile(run.lib, *file, kept.copy) != 0) {
        const int16_t error = run.lib.LibError;
        if (!kept.copy.empty()) (void)util::DeleteFile(run.lib, kept.copy);
        run.lib.LibError = error;
        AbortOnWriteFailure(run, CouldNotWrite(run.paths.program_dir));
      }
    }
    kept_.push_back(std::move(kept));
  }
}

void RunJournal::SetAside(LoaderRun& run, const std::string& piece) {
  if (!Exists(run.lib, piece)) return;
  Kept kept{piece, ScratchName(run)};
  if (kept.copy.empty() || util::RenameFile(run.lib, piece, kept.copy) != 0) {
    AbortOnWriteFailure(run, CouldNotDelete(piece));
  }
  set_aside_.push_back(std::move(kept));
}

void RunJournal::Undo(LoaderRun& run) {
  // Putting back is best effort: this runs on the way out of a failure already reported.
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) (void)util::DeleteFile(run.lib, *it);
  pieces_.clear();
  for (const Kept& kept : set_aside_) (void)util::RenameFile(run.lib, kept.copy, kept.file);
  set_aside_.clear();
  if (changed_lists_) {
    for (const Kept& kept : kept_) {
      if (kept.copy.empty()) {
        (void)util::DeleteFile(run.lib, kept.file);
      } else {
        (void)util::RenameOver(run.lib, kept.copy, kept.file);
      }
    }
    changed_lists_ = false;
  }
  Discard(run);
}

void RunJournal::Discard(LoaderRun& run) {
  // A scratch copy that cannot be deleted is a stray file, not a failure of the run.
  for (const Kept& kept : kept_) {
    if (!kept.copy.empty()) (void)util::DeleteFile(run.lib, kept.copy);
  }
  kept_.clear();
  for (const Kept& kept : set_aside_) (void)util::DeleteFile(run.lib, kept.copy);
  set_aside_.clear();
}

}  // namespace loader
