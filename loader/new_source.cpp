// New module creation.
#include "loader/new_source.h"

#include <cstdlib>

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
#include "util/files/safe_replace.h"
#include "util/text/clock_text.h"
#include "util/text/small_helpers.h"

namespace loader {

// Asks for consent, settles on a path no file uses, writes the header there and passes the result
// on as a whole module. The steps communicate through run: CurrentFile, FileNamePart and FileKind
// are all set before CopyWholeModule, which names the piece from them. The code after each
// AbortLoad relies on that call not returning.
void CreateNewSource(LoaderRun& run) {
  const Answer answer = Ask(run, CreateQuestion(run.CurrentFile), BoxStyle::kYesNo);
  ClearLoaderScreen(run);
  if (answer != Answer::kYes) AbortLoad(run);

  // The write below replaces its target, so the search for a free name has to come first.
  const auto path = NewModulePath(run.CurrentFile, [&](const std::string& p) { return Exists(run.lib, p); });
  if (!path) AbortLoad(run);
  run.CurrentFile = *path;
  if (run.CurrentFile.find('\\') == std::string::npos) {
    // The bare name is saved before the program directory is put in front of it.
    run.FileNamePart = run.CurrentFile;
    run.CurrentFile = run.paths.program_dir + run.CurrentFile;
  } else {
    run.FileNamePart = std::string(common::BareName(run.CurrentFile));
  }
  run.FileKind = "TPS";

  int16_t weekday = 0;
  const std::string date = util::DateText(run.lib, weekday);
  // "03-07-1994" gives 3; atoi yields 0 when the two characters are not digits.
  const int16_t month = static_cast<int16_t>(std::atoi(date.substr(0, 2).c_str()));
  const std::string month_name = util::MonthName(run.lib, month);
  const std::string time = util::TimeText(run.lib, 1);
  const std::string header = NewModuleHeader(run.FileNamePart, month_name, date, time);
  if (util::SafeReplaceBytes(run.lib, run.CurrentFile, header) != 0) {
    AbortOnWriteFailure(run, CouldNotWrite(run.CurrentFile));
  }
  CopyWholeModule(run);
}

}  // namespace loader
