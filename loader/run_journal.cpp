// Undo of one run's pieces and list lines.
#include "loader/run_journal.h"

#include "loader/loader_run.h"
#include "loader/work_file_io.h"
#include "util/files/file_copy.h"
#include "util/files/file_search.h"

namespace loader {

void RunJournal::Begin(LoaderRun& run) {
  if (begun_) return;
  begun_ = true;
  for (const std::string* file : {&run.paths.sub_map, &run.paths.module_list}) {
    Kept kept{*file, {}};
    if (Exists(run.lib, *file)) {
      // A scratch name no entry of the program directory uses.
      // A file that cannot be kept cannot be put back: it is left as the run leaves it.
      const std::string name = util::UniqueFileName(run.lib, run.paths.program_dir);
      if (name.empty()) continue;
      kept.copy = run.paths.program_dir + name;
      if (util::CopyFile(run.lib, *file, kept.copy) != 0) {
        RemoveFile(run.lib, kept.copy);
        continue;
      }
    }
    kept_.push_back(std::move(kept));
  }
}

void RunJournal::Undo(LoaderRun& run) {
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) RemoveFile(run.lib, *it);
  pieces_.clear();
  if (changed_lists_) {
    for (const Kept& kept : kept_) {
      RemoveFile(run.lib, kept.file);
      if (!kept.copy.empty()) util::CopyFile(run.lib, kept.copy, kept.file);
    }
    changed_lists_ = false;
  }
  Discard(run);
}

void RunJournal::Discard(LoaderRun& run) {
  for (const Kept& kept : kept_) {
    if (!kept.copy.empty()) RemoveFile(run.lib, kept.copy);
  }
  kept_.clear();
}

}  // namespace loader
