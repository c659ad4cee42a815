// Project loading: line classes, the start line, the 32500-line limit.
#include "loader/project_loading.h"

#include "common/list_file.h"
#include "common/project_file.h"
#include "common/state_file.h"
#include "loader/command_line.h"
#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/module_splitter.h"
#include "loader/questions.h"
#include "loader/state_file_writer.h"
#include "loader/work_file_io.h"

namespace loader {

namespace {
std::string WithoutTrailingBlanks(const std::string& text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}
}  // namespace

void LoadProject(LoaderRun& run) {
  ClearLoaderScreen(run);
  if (run.FileKind != "PRJ") {
    SplitModule(run);
    return;
  }
  // Every line counts, a last line without CR LF too; a line beyond the limit is only looked at
  // to say that the rest is not loaded.
  const auto read = common::ReadListLines(run.lib, run.CurrentFile);
  if (!read || read->empty()) {
    if (!run.StartedByEditor) {
      Tell(run, InvalidProject(run.CurrentFile));
      AbortLoad(run);
    }
    SaveState(run, common::EmptyProjectState(run.paths.program_dir, run.CurrentFile));
    return;
  }
  const std::vector<std::string>& lines = *read;
  run.ProjectPath = run.CurrentFile;
  const bool one_line = lines.size() == 1;
  bool seen_entry = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    run.ProjectIndex = static_cast<int>(i + 1);
    // Trailing blanks are padding, as in a DOS name: with them the piece-map line would name no
    // piece and the state file would leave the module out of its total.
    const std::string line = WithoutTrailingBlanks(lines[i]);
    run.CurrentFile = UpperText(line);
    const auto kind = common::ClassifyProjectLine(run.CurrentFile);
    if (kind == common::ProjectLineKind::kEntry && !seen_entry &&
        run.CurrentFile.find(".TXT") != std::string::npos) {
      Tell(run, TextFileAtTop());
      AbortLoad(run);
    }
    if (run.ProjectIndex > common::kMaxProjectLines) {
      Tell(run, kModuleLimit);
      ClearLoaderScreen(run);
      break;
    }
    switch (kind) {
      case common::ProjectLineKind::kEntry:
        if (!seen_entry) run.TopFile = line;
        seen_entry = true;
        SplitModule(run);
        break;
      case common::ProjectLineKind::kInvalid:
        Tell(run, InvalidProjectLine(run.ProjectPath, run.CurrentFile, one_line));
        ClearLoaderScreen(run);
        break;
      case common::ProjectLineKind::kBlank:
        break;
    }
  }
}

}  // namespace loader
