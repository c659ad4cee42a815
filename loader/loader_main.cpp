// The loader's main sequence.
#include "loader/loader_main.h"

#include "common/program_directory.h"
#include "loader/command_line.h"
#include "loader/command_tail.h"
#include "loader/loader_display.h"
#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_screen.h"
#include "loader/module_removal.h"
#include "loader/module_splitter.h"
#include "loader/new_source.h"
#include "loader/piece_names.h"
#include "loader/project_loading.h"
#include "loader/questions.h"
#include "loader/state_file_writer.h"
#include "loader/work_file_io.h"
#include "util/files/safe_replace.h"
#include "util/files/file_search.h"
#include "util/files/path_part.h"

namespace loader {

namespace {

// Runs the loader's steps in a fixed order and turns each exit into a returned ending. RunSteps
// sets up display and paths, parses the command line and picks a branch; each branch finishes in
// an exit that throws LoaderEnding, which LoaderMain catches. The steps share their data through
// LoaderRun: current file, name part and kind come from the command line, and PromptConversion
// rewrites all three once it has copied a file of another kind to a module.
[[noreturn]] void LoadAndFinish(LoaderRun& run) {
  LoadProject(run);
  WriteStateFile(run);
  FinishLoader(run);
}

void RunSteps(LoaderRun& run) {
  InitLoaderDisplay(run);
  run.paths = common::WorkPaths(common::ProgramDirectoryFrom(util::ProgramPath(run.lib),
                                                             common::kLoaderProgramName));
  EnsureTempDir(run);

  const CommandLine cmd = ParseCommandLine(CommandTail(run.lib));
  run.StartedByEditor = cmd.started_by_editor;
  // Done before the journal begins, so the reset's deletions come ahead of anything journal.Begin
  // takes in.
  if (cmd.reset) ResetLoadedSet(run);
  // A run of the user's ends an abort by deleting every work file; the editor's must put back
  // what it found.
  if (run.StartedByEditor) run.journal.Begin(run);
  if (cmd.remove) {
    run.RemoveEntry = cmd.remove_entry;
    RemoveModule(run);
  }

  if (HoldsHelpFilePrefix(cmd.line)) {
    Tell(run, kHelpFilesRefused);
    DefaultStart(run);
  }
  const auto line = FileLine(cmd.line);
  if (!line) DefaultStart(run);

  const FileTarget target = ResolveFileLine(run.paths.program_dir, *line,
                                            [&](const std::string& p) { return Exists(run.lib, p); });
  run.CurrentFile = target.current_file;
  run.FileNamePart = target.file_name_part;
  run.FileKind = target.file_kind;
  // A directory is no file to load, and no name for a new module either.
  if (util::DirExists(run.lib, run.CurrentFile) != 0) {
    Tell(run, IsADirectory(run.CurrentFile));
    AbortLoad(run);
  }

  // An existing file comes here whatever its kind, a missing one only with a kind other than TPS.
  // A missing project thus goes on to LoadProject, while a missing TPS file or one with an empty
  // kind falls through to CreateNewSource.
  if (Exists(run.lib, run.CurrentFile) || (run.FileKind != "TPS" && !run.FileKind.empty())) {
    PromptConversion(run);
    LoadAndFinish(run);
  }
  CreateNewSource(run);
  WriteStateFile(run);
  FinishLoader(run);
}

}  // namespace

void PromptConversion(LoaderRun& run) {
  if (run.FileKind == "TXT") {
    if (!Exists(run.lib, run.CurrentFile)) DefaultStart(run);
    if (Exists(run.lib, run.paths.Piece(UpperText(run.FileNamePart)))) {
      Tell(run, AlreadyLoaded(run.CurrentFile));
      AbortLoad(run);
    }
    CopyWholeModule(run);
    WriteStateFile(run);
    FinishLoader(run);
  }
  // An existing file with an empty kind does not match, so the user is asked about it as for a
  // foreign kind.
  if (run.FileKind == "TPS" || run.FileKind == "PRJ") return;

  const Answer answer = Ask(run, ConversionQuestion(run.CurrentFile, run.StartedByEditor),
                            run.StartedByEditor ? BoxStyle::kYesNo : BoxStyle::kYesNoCancel);
  ClearLoaderScreen(run);
  if (answer == Answer::kNo) AbortLoad(run);
  // Neither Yes nor No, the ESC case of the question text: a user's run goes on to the editor
  // without a file.
  if (answer != Answer::kYes) {
    if (run.StartedByEditor) EndQuietly(run);
    DefaultStart(run);
  }
  const std::string old_file = run.CurrentFile;
  run.CurrentFile = ConvertedModuleName(old_file);
  if (Exists(run.lib, run.CurrentFile)) {
    const Answer overwrite = Ask(run, OverwriteQuestion(run.CurrentFile), BoxStyle::kYesNo);
    ClearLoaderScreen(run);
    if (overwrite != Answer::kYes) AbortLoad(run);
  }
  // Replaced through a scratch file: a copy that fails leaves the file the user agreed to
  // overwrite as it was.
  if (util::SafeCopyFile(run.lib, old_file, run.CurrentFile) != 0) {
    AbortOnWriteFailure(run, kConversionCopyFailed);
  }
  // CurrentFile already names the copy; name part and kind must follow it, or LoadProject would
  // see the old file's kind.
  const FileTarget target = TargetOf(run.CurrentFile);
  run.FileNamePart = target.file_name_part;
  run.FileKind = target.file_kind;
}

Ending LoaderMain(LoaderRun& run) {
  try {
    RunSteps(run);
  } catch (LoaderEnding& end) {
    // The usual way out, as RunSteps ends by throwing even on success.
    return end.ending;
  }
  return Ending{};
}

}  // namespace loader
