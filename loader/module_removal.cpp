// Module removal over the work files.
#include "loader/module_removal.h"

#include "common/list_file.h"
#include "loader/loader_exits.h"
#include "loader/loader_run.h"
#include "loader/removal_plan.h"
#include "loader/state_file_writer.h"
#include "loader/work_file_io.h"
#include "util/files/line_count.h"

namespace loader {

void RemoveModule(LoaderRun& run) {
  const int32_t n = util::LineCount(run.lib, run.paths.sub_map);
  if (n >= 1) {
    const auto lines = common::ReadListLines(run.lib, run.paths.sub_map);
    if (lines) {
      const RemovalPlan plan = PlanRemoval(*lines, run.RemoveEntry);
      for (const std::string& piece : plan.pieces_to_delete) RemoveFile(run.lib, run.paths.Piece(piece));
      RemoveFile(run.lib, run.paths.module_list);
      RemoveFile(run.lib, run.paths.sub_map);
      // When nothing remains the two lists stay deleted, as after removing the only module.
      if (!plan.new_sub_map.empty()) {
        (void)common::AppendListLine(run.lib, run.paths.module_list, plan.new_module_list);
        (void)common::AppendListLine(run.lib, run.paths.sub_map, plan.new_sub_map);
      }
    }
  }
  WriteStateFile(run);
  FinishLoader(run);
}

}  // namespace loader
