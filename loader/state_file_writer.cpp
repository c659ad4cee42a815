// State file: slots read back when the editor started the loader, the start item, the count of
// TEMP\ and the total size of the pieces the piece map names.
#include "loader/state_file_writer.h"

#include <cstdint>

#include "common/list_file.h"
#include "common/sub_map.h"
#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/work_file_io.h"
#include "util/files/file_search.h"
#include "util/files/line_count.h"

namespace loader {

namespace {
constexpr int16_t kPlainFilesMask = 39;

std::vector<std::string> MapLines(LoaderRun& run) {
  // A line count below 1 and an unreadable map both end as an empty list, which callers treat as
  // nothing loaded.
  if (util::LineCount(run.lib, run.paths.sub_map) < 1) return {};
  return common::ReadListLines(run.lib, run.paths.sub_map).value_or(std::vector<std::string>{});
}

std::string StartItem(LoaderRun& run) {
  const auto lines = MapLines(run);
  return lines.empty() ? std::string(common::kUntitled) : lines.front();
}
}  // namespace

void SaveState(LoaderRun& run, const common::StateSlots& slots) {
  if (common::SaveStateSlots(run.lib, run.paths.state_file, slots) != 0) {
    AbortOnWriteFailure(run, CouldNotWrite(run.paths.state_file));
  }
}

void WriteDefaultState(LoaderRun& run) { SaveState(run, common::DefaultState(run.paths.program_dir)); }

void WriteStateFile(LoaderRun& run) {
  common::StateSlots slots;
  slots[0] = run.paths.program_dir;
  if (run.StartedByEditor) {
    if (const auto old = common::ReadStateSlots(run.lib, run.paths.state_file)) {
      // The old slots are a starting point only: slot 0 and a real project name in slot 1 survive,
      // while the others are overwritten below.
      slots = *old;
      if (slots[0].empty()) slots[0] = run.paths.program_dir;  // a state file shorter than its ten lines
    }
    if (slots[1].empty() || slots[1] == common::kNoProject) {
      slots[1] = common::HoldsNonBlank(run.ProjectPath) ? run.ProjectPath : std::string(common::kNoProject);
    }
    // Under the editor the start item is the map's first line, even if the old state named
    // another.
    slots[2] = StartItem(run);
  } else {
    slots[1] = common::HoldsNonBlank(run.ProjectPath) ? run.ProjectPath : std::string(common::kNoProject);
    const bool has_top = run.TopFile.find_last_not_of(' ') != std::string::npos;
    // TopFile is set from a project's first entry; when it is blank, as for a single module, the
    // map's first line serves instead.
    slots[2] = has_top ? run.TopFile : StartItem(run);
  }

  const int16_t files = util::FileCount(run.lib, run.paths.temp_dir + "\\*.*", kPlainFilesMask);
  // A negative count is stored as 0.
  slots[3] = std::to_string(files < 0 ? 0 : files);

  int64_t total = 0;
  const auto lines = MapLines(run);
  if (!lines.empty()) {
    ShowStateProcessing(run);
    for (const std::string& line : lines) {
      // Lines that name no piece add nothing to the total.
      if (const auto piece = common::PieceFileName(line)) {
        total += util::FileSize(run.lib, run.paths.Piece(*piece));
      }
    }
    HideStateProcessing(run);
  }
  slots[4] = std::to_string(total);
  // Each remaining slot gets a single blank rather than an empty text, which also clears values
  // read back from the old file.
  for (std::size_t i = 5; i < slots.size(); ++i) slots[i].assign(1, ' ');
  SaveState(run, slots);
}

}  // namespace loader
