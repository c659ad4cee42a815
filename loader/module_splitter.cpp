// Module division with duplicate detection and renaming. Every piece write and list append is
// checked: a failure aborts the run, so no truncated piece can later be saved over a source.
#include "loader/module_splitter.h"

#include "common/list_file.h"
#include "common/program_directory.h"
#include "common/sub_map.h"
#include "loader/find_in_file.h"
#include "loader/loader_exits.h"
#include "loader/loader_messages.h"
#include "loader/loader_run.h"
#include "loader/loader_screen.h"
#include "loader/module_division.h"
#include "loader/piece_names.h"
#include "loader/progress_text.h"
#include "loader/questions.h"
#include "loader/work_file_io.h"
#include "util/files/file_delete.h"
#include "util/files/file_search.h"

namespace loader {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool InsideProject(const LoaderRun& run) { return run.ProjectIndex != 0; }

// A module or text file that is not loaded: skipped inside a project, else the run ends.
void SkipOrAbort(LoaderRun& run) {
  if (!InsideProject(run)) AbortLoad(run);
  ClearLoaderScreen(run);
}

[[noreturn]] void CopyFailure(LoaderRun& run, const std::string& piece) {
  AbortOnWriteFailure(run, CopyFailed(run.CurrentFile, piece));
}

void AddListLines(LoaderRun& run, std::string_view map_line, const std::string& piece) {
  run.journal.AddedLines();
  if (common::AppendListLine(run.lib, run.paths.sub_map, map_line) != 0 ||
      common::AppendListLine(run.lib, run.paths.module_list, run.CurrentFile) != 0) {
    CopyFailure(run, piece);
  }
}

// The module's own lines: from the working copy when the module lies outside the program
// directory and the copy can be made without touching a file of the user's.
std::string SourceForDivision(LoaderRun& run, const std::string& resolved, std::string_view bare) {
  const std::string local = run.paths.program_dir + std::string(bare);
  if (!common::IsFullDosPath(run.CurrentFile) ||
      run.CurrentFile.find(local) != std::string::npos) {
    return resolved;
  }
  // A working copy that cannot be made or deleted costs nothing: the module is read where it is.
  if (!run.LocalCopyPath.empty()) {
    (void)util::DeleteFile(run.lib, run.LocalCopyPath);
    run.LocalCopyPath.clear();
  }
  if (Exists(run.lib, local)) return resolved;
  if (!CopyWorkFile(run.lib, resolved, local)) {
    (void)util::DeleteFile(run.lib, local);
    return resolved;
  }
  run.LocalCopyPath = local;
  return local;
}

// The piece name of a subroutine: its own when it is a safe name, else a generated one.
std::string SubroutinePieceName(LoaderRun& run, const SubroutineName& name) {
  if (IsSafePieceBase(name.name)) {
    ShowProgress(run, "PARSING " + name.name + "....", kParsingColour);
    return name.name;
  }
  return util::UniqueFileName(run.lib, run.paths.temp_dir);
}

// A subroutine whose piece exists: asked whether to rename it; No undoes this run and aborts.
std::string ResolveDuplicate(LoaderRun& run, const SubroutineName& name, const std::string& taken) {
  std::string renamed = RenamedDuplicate(taken);
  if (!IsSafePieceBase(renamed) || Exists(run.lib, run.paths.Piece(renamed + ".SUB"))) {
    renamed = util::UniqueFileName(run.lib, run.paths.temp_dir);
  }
  const Answer answer = Ask(run, DuplicateSubroutine(name.as_written, renamed), BoxStyle::kYesNo);
  if (answer != Answer::kYes) AbortLoad(run);
  ClearLoaderScreen(run);
  return renamed;
}

void WriteCheckedPiece(LoaderRun& run, const std::string& piece, std::string_view text) {
  run.journal.AddPiece(piece);
  if (!WritePiece(run.lib, piece, text)) CopyFailure(run, piece);
}

void TakeWhole(LoaderRun& run) {
  run.FileNamePart = std::string(common::BareName(run.CurrentFile));
  run.FileKind = "TPS";
  CopyWholeModule(run);
}

}  // namespace

void CopyWholeModule(LoaderRun& run) {
  std::string piece_name;
  if (const auto named = common::PieceFileName(run.FileNamePart)) {
    piece_name = *named;
  } else {
    const bool module = run.FileKind == "TPS" || run.FileKind.empty();
    piece_name = std::string(common::BaseName(run.FileNamePart)) + (module ? ".MOD" : ".TXT");
  }
  const std::string piece = run.paths.Piece(piece_name);
  if (Exists(run.lib, piece)) {
    Tell(run, DuplicateModule(run.CurrentFile));
    SkipOrAbort(run);
    return;
  }
  const std::string resolved = common::ResolveUnderProgramDirectory(run.paths.program_dir, run.CurrentFile);
  run.journal.AddPiece(piece);
  if (!CopyWorkFile(run.lib, resolved, piece)) CopyFailure(run, piece);
  AddListLines(run, run.FileNamePart, piece);
}

void SplitModule(LoaderRun& run) {
  const std::string resolved = common::ResolveUnderProgramDirectory(run.paths.program_dir, run.CurrentFile);
  const std::string bare(common::BareName(resolved));

  if (EndsWith(run.CurrentFile, ".TXT")) {
    if (!Exists(run.lib, resolved)) return;
    const std::string piece = run.paths.Piece(bare);
    if (Exists(run.lib, piece)) {
      Tell(run, AlreadyLoaded(run.CurrentFile));
      SkipOrAbort(run);
      return;
    }
    run.journal.AddPiece(piece);
    if (!CopyWorkFile(run.lib, resolved, piece)) CopyFailure(run, piece);
    AddListLines(run, bare, piece);
    return;
  }
  if (run.CurrentFile.find_first_not_of(' ') == std::string::npos) return;

  int32_t start = 1;
  const int32_t end_sub = FindInFile(run.lib, 1, start, "END SUB", resolved);
  if (end_sub < 1 || end_sub == 11) {
    TakeWhole(run);
    return;
  }

  const std::string module_piece =
      run.paths.Piece(std::string(common::BaseName(bare)) + std::string(common::kModulePieceExtension));
  ShowProgress(run, "LOADING " + bare, kLoadingColour);
  if (Exists(run.lib, module_piece)) {
    Tell(run, DuplicateModule(run.CurrentFile));
    SkipOrAbort(run);
    return;
  }

  const std::string source = SourceForDivision(run, resolved, bare);
  const auto source_text = common::ReadListText(run.lib, source);
  if (!source_text) CopyFailure(run, module_piece);
  const std::vector<std::string_view> lines = source_text->Lines();
  const auto division = DivideModule(lines);
  if (!division) {
    TakeWhole(run);
    return;
  }

  AddListLines(run, bare, module_piece);
  std::string text;
  AppendPieceText(lines, division->module_text, text);
  WriteCheckedPiece(run, module_piece, text);

  for (const SubroutinePiece& sub : division->subroutines) {
    const SubroutineName name = NameOfSubroutineLine(lines[sub.start_line]);
    std::string piece_name = SubroutinePieceName(run, name);
    if (Exists(run.lib, run.paths.Piece(piece_name + ".SUB"))) {
      piece_name = ResolveDuplicate(run, name, piece_name);
    }
    const std::string piece = run.paths.Piece(piece_name + ".SUB");
    text.clear();
    AppendPieceText(lines, {sub.lines}, text);
    WriteCheckedPiece(run, piece, text);
    run.journal.AddedLines();
    if (common::AppendListLine(run.lib, run.paths.sub_map, std::string(1, common::kSubroutineMark) + piece_name) != 0) {
      CopyFailure(run, piece);
    }
  }
}

}  // namespace loader
