// New module creation.
#include "loader/new_source.h"

#include "common/program_directory.h"
#include "common/sub_map.h"
#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/module_splitter.h"
#include "loader/new_module_header.h"
#include "loader/piece_names.h"
#include "loader/questions.h"
#include "loader/work_file_io.h"
#include "util/text/date_text.h"
#include "util/text/time_text.h"

namespace loader {

void CreateNewSource(LoaderRun& run) {
  const Answer answer = Ask(run, CreateQuestion(run.CurrentFile), BoxStyle::kYesNo);
  ClearLoaderScreen(run);
  if (answer != Answer::kYes) AbortLoad(run);

  const auto path = NewModulePath(run.CurrentFile, [&](const std::string& p) { return Exists(run.lib, p); });
  if (!path) AbortLoad(run);
  run.CurrentFile = *path;
  if (run.CurrentFile.find('\\') == std::string::npos) {
    run.FileNamePart = run.CurrentFile;
    run.CurrentFile = run.paths.program_dir + run.CurrentFile;
  } else {
    run.FileNamePart = std::string(common::BareName(run.CurrentFile));
  }
  run.FileKind = "TPS";

  const std::string date = util::DateText(run.lib);
  const std::string month_text = date.size() >= 2 ? date.substr(0, 2) : std::string();
  const int month = month_text.empty() ? 0 : std::atoi(month_text.c_str());
  const std::string header = NewModuleHeader(run.FileNamePart, util::MonthName(run.lib, month), date,
                                             util::TimeText(run.lib, 1));
  WritePiece(run.lib, run.CurrentFile, header);
  CopyWholeModule(run);
}

}  // namespace loader
