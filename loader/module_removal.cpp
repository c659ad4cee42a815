// Module removal over the work files.
#include "loader/module_removal.h"

#include "common/list_file.h"
#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/removal_plan.h"
#include "loader/state_file_writer.h"
#include "loader/work_file_io.h"
#include "util/files/file_delete.h"
#include "util/files/line_count.h"

namespace loader {

namespace {
// A list replaced by its new text as one line-text element, or deleted when nothing remains.
void Rewrite(LoaderRun& run, const std::string& list, const std::string& text, bool remains) {
  if (!remains) {
    if (util::DeleteFile(run.lib, list) != 0) AbortOnWriteFailure(run, CouldNotDelete(list));
    return;
  }
  if (common::SaveListLines(run.lib, list, {text}) != 0) AbortOnWriteFailure(run, CouldNotWrite(list));
}
}  // namespace

void RemoveModule(LoaderRun& run) {
  const int32_t n = util::LineCount(run.lib, run.paths.sub_map);
  if (n >= 1) {
    const auto lines = common::ReadListLines(run.lib, run.paths.sub_map);
    if (lines) {
      const RemovalPlan plan = PlanRemoval(*lines, run.RemoveEntry);
      // The lists first, each replaced whole; the pieces go only when the run completes, so a
      // failure on the way leaves the loaded set as it was.
      run.journal.AddedLines();
      // When nothing remains the two lists are deleted, as after removing the only module.
      const bool remains = !plan.new_sub_map.empty();
      Rewrite(run, run.paths.module_list, plan.new_module_list, remains);
      Rewrite(run, run.paths.sub_map, plan.new_sub_map, remains);
      for (const std::string& piece : plan.pieces_to_delete) run.journal.SetAside(run, run.paths.Piece(piece));
    }
  }
  WriteStateFile(run);
  FinishLoader(run);
}

}  // namespace loader
