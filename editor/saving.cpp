// The save dispatcher and its steps.
#include "editor/saving.h"

#include <optional>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "common/program_directory.h"
#include "common/state_file.h"
#include "common/sub_map.h"
#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/module_reassembly.h"
#include "editor/workspace_lists.h"
#include "swapshell/dos_error_text.h"
#include "util/files/directories.h"
#include "util/files/file_search.h"
#include "util/files/file_tree.h"
#include "util/files/safe_replace.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/delays.h"
#include "util/lib/last_error.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;

// For these operations SaveDispatcher leaves out its "nothing to save" and "Save state is OK"
// notes, so the load goes on without a pause.
bool IsLoadOperation(const std::string& op) {
  return op == "OPEN PROJECT" || op == "ADD MODULE" || op == "NEW MODULE" || op == "REMOVE MODULE";
}

// The second's wait keeps the text readable, since a caller may blank or overwrite the message
// line right afterwards.
void ShowAndPause(EditorState& s, std::string_view text) {
  SetMessageLine(s, text);
  ErrorCue(s);
  util::DelaySeconds(s.lib, 1);
}

// Says which file could not be written and why; the file keeps its old bytes.
void ReportSaveFailure(EditorState& s, const std::string& file, int16_t code) {
  ErrorCue(s);
  TarnivoBox(s,
             "TARNIVO could not save " + file + "\r\n" +
                 std::string(swapshell::DosErrorText(s.lib, code)),
             box::kOk);
}

bool Exists(EditorState& s, const std::string& path) { return util::FileExists(s.lib, path) != 0; }

std::string TextEditorText(EditorState& s) { return s.Get<forms::TextBox>("Text1").Text(); }

// An empty directory passes. A trailing backslash is cut before the lookup, "C:\WORK\" becoming
// "C:\WORK", but a root such as "C:\" has just three characters and keeps its own.
bool DirectoryThere(EditorState& s, std::string directory) {
  if (directory.empty()) return true;
  if (directory.size() > 3 && directory.back() == '\\') directory.pop_back();
  return util::DirExists(s.lib, directory) != 0;
}

std::string DirectoryOfPath(std::string_view path) { return std::string(util::DirectoryOf(path)); }

// An unreadable list comes back empty here. That suits RewriteStateFile, which has a fallback for
// it; lists that decide what gets written go through ListToSaveBy.
std::vector<std::string> ListLines(EditorState& s, const std::string& path) {
  return common::ReadListLines(s.lib, path).value_or(std::vector<std::string>{});
}

// The lines of a list that says what to write; nullopt, said, when it cannot be read, since
// saving from a part of it would leave modules unwritten in silence.
std::optional<std::vector<std::string>> ListToSaveBy(EditorState& s, const std::string& path) {
  auto lines = common::ReadListLines(s.lib, path);
  if (!lines) {
    // The error code is fetched before the cue and the box, so that nothing they do can replace
    // it.
    const int16_t code = util::LibLastError(s.lib);
    ErrorCue(s);
    TarnivoBox(s,
               "TARNIVO could not read " + path + "; nothing was saved.\r\n" +
                   std::string(swapshell::DosErrorText(s.lib, code)),
               box::kOk);
  }
  return lines;
}

// The reassembly of one module into its rebuild file; a text file, or a module without
// subroutines, is a byte copy of its piece.
bool RebuildModule(EditorState& s, const std::string& rebuild_dir, const MapModule& module) {
  // The rebuild file carries the module's own name, by which WriteModulesBack finds it again in
  // TEMP2.
  const std::string target = rebuild_dir + "\\" + module.map_line;
  const std::string piece = s.TempDir + "\\" + common::PieceFileName(module.map_line).value_or("");
  if (module.subroutines.empty()) {
    if (!Exists(s, piece)) {
      ErrorCue(s);
      TarnivoBox(s, "The piece " + piece + " is missing; " + module.map_line + " was not saved.", box::kOk);
      return false;
    }
    if (util::SafeCopyFile(s.lib, piece, target) != 0) {
      ReportSaveFailure(s, target, util::LibLastError(s.lib));
      return false;
    }
    return true;
  }
  // The module is collected in memory first, each line closed with CR LF, so the target is not
  // touched until the checks for missing pieces and read errors have passed.
  std::string text;
  const ReassemblyResult result =
      ReassembleModule(s.lib, s.OpenMode, s.TempDir, module, [&text](std::string_view line, std::string_view) {
        text.append(line);
        text += "\r\n";
      });
  // A module is never written without one of its pieces: its file on disk keeps them all.
  if (!result.missing_pieces.empty()) {
    ErrorCue(s);
    TarnivoBox(s, "The piece " + result.missing_pieces.front() + " is missing; " + module.map_line +
                      " was not saved.",
               box::kOk);
    return false;
  }
  if (result.read_failed) {
    ReportSaveFailure(s, target, util::LibLastError(s.lib));
    return false;
  }
  if (util::SafeReplaceBytes(s.lib, target, text) != 0) {
    ReportSaveFailure(s, target, util::LibLastError(s.lib));
    return false;
  }
  return true;
}

// The first half of a save: TEMP2 is cleared of an earlier save's results, then each module of the
// subroutine map is rebuilt into it. The first failure ends it, before WriteModulesBack has
// replaced a module in its own place.
bool RebuildTemp2Modules(EditorState& s) {
  const std::string rebuild_dir = s.TempDir + "\\TEMP2";
  // Not reported here: the module writes that follow are checked.
  if (util::DirExists(s.lib, rebuild_dir) == 0) (void)util::MakeDir(s.lib, rebuild_dir);
  else (void)util::DeleteTreeFiles(s.lib, rebuild_dir);
  const auto map = ListToSaveBy(s, s.SubMapPath);
  if (!map) return false;
  for (const MapModule& module : ModulesOfSubMap(*map)) {
    if (!RebuildModule(s, rebuild_dir, module)) return false;
  }
  return true;
}

// Works in two passes: every module is rebuilt in TEMP2 first, and then the rebuilt files are
// copied to their places in module list order. A copy that fails ends the loop; modules earlier in
// the list have been written by then.
bool WriteModulesBack(EditorState& s) {
  SetMessageLine(s, "Rebuilding Blocks...");
  if (!RebuildTemp2Modules(s)) return false;
  const auto module_list = ListToSaveBy(s, s.ModuleListPath);
  if (!module_list) return false;
  for (const std::string& raw : *module_list) {
    const std::string line = util::TrimText(raw);
    if (!line.empty()) {
      // A full path is used as it stands; a bare "A.TPS" is put behind ProgramDirectory, which
      // must therefore end in a backslash.
      const std::string target = common::IsFullDosPath(line) ? line : s.ProgramDirectory + line;
      const std::string bare(common::BareName(target));
      const std::string source = s.TempDir + "\\TEMP2\\" + bare;
      // An empty ModuleToSave lets every listed module through; otherwise the bare file name must
      // equal it, as SAVE MODULE arranges in SaveDispatcher.
      if ((s.ModuleToSave.empty() || s.ModuleToSave == bare) && Exists(s, source) &&
          util::SafeCopyFile(s.lib, source, target) != 0) {
        ReportSaveFailure(s, target, util::LibLastError(s.lib));
        return false;
      }
    }
    SetMessageLine(s, "Processing files...");
  }
  return true;
}

// The project file is a plain copy of the module list. StateLine(2) must already name it, and Tmp
// holds that name afterwards.
bool CopyModListToProject(EditorState& s) {
  s.Tmp = s.StateLine(2);
  if (util::SafeCopyFile(s.lib, s.ModuleListPath, s.Tmp) != 0) {
    ReportSaveFailure(s, s.Tmp, util::LibLastError(s.lib));
    return false;
  }
  return true;
}

bool RewriteStateFile(EditorState& s) {
  // Sized first, so that the fixed indexes below exist. StateData counts from 0 and StateLine from
  // 1: StateData[1] is what StateLine(2) reads.
  s.StateData.resize(common::kStateLineCount);
  const std::vector<std::string> map = ListLines(s, s.SubMapPath);
  // The start item is the first line of the subroutine map, or the first List1 entry when the map
  // is empty or unreadable.
  s.StateData[2] = !map.empty() ? map.front() : s.Get<forms::ListBox>("List1").List(0);
  s.StateData[3] = std::to_string(util::FileCount(s.lib, s.TempDir + "\\*.*", 39));
  // The blanking starts at index 5, so StateData[4], the byte count shown as StateLine(5), keeps
  // its value.
  for (size_t i = 5; i < common::kStateLineCount; ++i) s.StateData[i] = " ";
  common::StateSlots slots;
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = s.StateData[i];
  if (common::SaveStateSlots(s.lib, s.StateFilePath, slots) != 0) {
    ReportSaveFailure(s, s.StateFilePath, util::LibLastError(s.lib));
    return false;
  }
  return true;
}

// The question names Tmp, so ValidateFileName has to complete the name first.
bool ConfirmOverwrite(EditorState& s) {
  return TarnivoBox(s, s.Tmp + " already exists, do you want to overwrite it?", box::kYesNo) == box::kAnswerYes;
}

// True once a name was given and the state file names it; false ends the dispatcher.
bool AskProjectFileName(EditorState& s) {
  for (;;) {
    const std::string answer = s.ui.InputBox("Enter the Project Filename.", "TARNIVO", s.ProgramDirectory);
    const std::string typed = util::TrimRight(answer);
    // The prompt starts with ProgramDirectory in it; handing that back unchanged counts as giving
    // no name, just like an empty answer. The modules are already written at this point, which is
    // what the message says.
    if (typed.empty() || typed == s.ProgramDirectory) {
      ErrorCue(s);
      TarnivoBox(s, "Your current Modules were saved only,\r\n   no Project name was specified!", box::kOk);
      return false;
    }
    s.Tmp = answer;
    // ValidateFileName sets Msg only to refuse, so it is reset before each try; otherwise one bad
    // name would keep the loop going for good.
    s.Msg = "OK";
    s.AcceptExt1 = s.AcceptExt2 = "PRJ";
    ValidateFileName(s);
    if (s.Msg == "BADNAME") continue;
    // The module list goes over this file: a file already there (a module of the user's, another
    // project) is replaced only when the user says so.
    if (!Exists(s, s.Tmp) || ConfirmOverwrite(s)) break;
  }
  s.StateData.resize(common::kStateLineCount);
  const std::string directory = DirectoryOfPath(s.Tmp);
  // The project's directory and name go into the first two state lines. The caller's
  // CopyModListToProject then takes its target from StateLine(2), so this has to happen before
  // that copy.
  s.StateData[0] = directory.empty() ? s.ProgramDirectory : directory;
  s.StateData[1] = s.Tmp;
  return RewriteStateFile(s);
}

// Case 4 is an open project whose start item is still "Untitled". Its project file becomes a
// single line, the name the text was just saved under; in other cases nothing is written.
bool WriteOneFileProject(EditorState& s) {
  if (s.SaveCase != 4 || s.Tmp.empty()) return true;
  if (util::SafeReplaceBytes(s.lib, s.StateLine(2), s.Tmp + "\r\n") != 0) {
    ReportSaveFailure(s, s.StateLine(2), util::LibLastError(s.lib));
    return false;
  }
  return true;
}

// Text typed while no piece is loaded. Tmp holds the saved name afterwards, empty when nothing
// was saved; false when a write failed.
bool SaveEditorContents(EditorState& s) {
  // Cleared at the start, so that declining the question returns true with Tmp empty, which the
  // dispatcher takes as nothing saved.
  s.Tmp.clear();
  if (TarnivoBox(s, "Do you want to Save the Editor's Contents?", box::kYesNo) != box::kAnswerYes) return true;
  for (;;) {
    const std::string answer = s.ui.InputBox("Enter the Filename to Save to.", "TARNIVO", s.ProgramDirectory);
    const std::string typed = util::TrimRight(answer);
    if (typed.empty() || typed == s.ProgramDirectory) {
      s.Tmp.clear();
      return true;
    }
    s.Tmp = answer;
    s.Msg = "OK";
    s.AcceptExt1 = "TPS";
    s.AcceptExt2 = "TXT";
    ValidateFileName(s);
    if (s.Msg == "BADNAME") continue;
    // Refusing the overwrite leads back to the name prompt; it does not give up the save.
    if (!Exists(s, s.Tmp) || ConfirmOverwrite(s)) break;
  }
  // The write below takes its bytes from EditorText, so the snapshot comes first.
  SnapshotEditorText(s);
  if (util::SafeReplaceBytes(s.lib, s.Tmp, s.EditorText + "\r\n") != 0) {
    ReportSaveFailure(s, s.Tmp, util::LibLastError(s.lib));
    // Tmp must not name a file that was not written.
    s.Tmp.clear();
    return false;
  }
  return WriteOneFileProject(s);
}

// Program and arguments reach RunLoader through the state, so both are set before the call.
void RunLoaderOn(EditorState& s, const std::string& file) {
  s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
  s.RunArgs = "/NP:" + file;
  RunLoader(s);
}

// The save question of a load operation; true when the modules were written or nothing was
// asked to be.
bool SaveBeforeLoading(EditorState& s, bool& answered_no) {
  std::string question;
  // Cases 6 and 8 are the ones with an open project and a loaded start item. SaveCase must be set
  // before this runs.
  const bool project = s.SaveCase == 6 || s.SaveCase == 8;
  const int modules = s.Get<forms::ListBox>("List1").ListCount();
  if (project) question = "Do you want to Save your Project?";
  else if (modules == 1) question = "Do you want to Save your Module?";
  else question = "Do you want to Save the current Modules?";
  if (TarnivoBox(s, question, box::kYesNo) != box::kAnswerYes) {
    // A No still returns true so that the load can go ahead, but the flag stops the dispatcher
    // from marking the work as saved.
    answered_no = true;
    return true;
  }
  // The project file is touched only after the modules are written.
  return WriteModulesBack(s) && (!project || CopyModListToProject(s));
}

}  // namespace

// With BlockCount 0, "Untitled" gives 3, or 4 with a project, and a named start item gives 5 or 6.
// With blocks and a named start item it is 7 or 8. For example, 12 blocks, a named start item and
// an open project give 8. What is left falls to 3. Cases 4, 6 and 8 thus imply a project.
int ClassifySaveCase(const EditorState& s) {
  const bool untitled = s.StateLine(3) == "Untitled";
  const bool project = s.StateLine(2) != "NONE";
  if (s.BlockCount == 0) {
    if (untitled) return project ? 4 : 3;
    return project ? 6 : 5;
  }
  if (s.BlockCount > 0 && !untitled) return project ? 8 : 7;
  return 3;
}

// Sorts the name into three forms: a drive path, a longer name without a drive, and a name of up
// to three characters. With AcceptExt1 "PRJ", "C:\SRC\DEMO" becomes "C:\SRC\DEMO.PRJ", while
// "DEMO" and "DEMO." both become ProgramDirectory plus "DEMO.PRJ". A refusal for a leading dot
// returns before Tmp is changed.
void ValidateFileName(EditorState& s) {
  const std::string& pd = s.ProgramDirectory;
  std::string name = s.Tmp;
  const auto refuse = [&s] { s.Msg = "BADNAME"; };
  // The length test comes first, since substr(1, 2) throws on an empty string.
  if (name.size() > 3 && name.substr(1, 2) == ":\\") {
    const std::string file = name.substr(name.rfind('\\') + 1);
    if (!file.empty() && file.front() == '.') return refuse();
    if (name.find('.') == std::string::npos) name += "." + s.AcceptExt1;
    else if (name.back() == '.') name += s.AcceptExt1;
  } else if (name.size() > 3) {
    if (name.front() == '.') return refuse();
    // Four characters cover the dot and a three-letter extension, so AcceptExt1 and AcceptExt2
    // have to be three letters long.
    const std::string last4 = name.substr(name.size() - 4);
    if (last4 == "." + s.AcceptExt1 || last4 == "." + s.AcceptExt2) name = pd + name;
    else if (name.find('.') == std::string::npos) name = pd + name + "." + s.AcceptExt1;
    else if (name.back() == '.') name = pd + name + s.AcceptExt1;
  } else {
    if (!name.empty() && name.front() == '.') return refuse();
    // Too short for the four-character extension test, so the first extension is appended
    // directly: "AB" becomes "AB.PRJ" behind ProgramDirectory.
    name = pd + name + "." + s.AcceptExt1;
  }
  s.Tmp = name;
  // The directory the file will be written in must be there.
  if (!DirectoryThere(s, DirectoryOfPath(name))) {
    TarnivoBox(s, name + " uses an invalid directory name.", box::kOk);
    refuse();
  }
}

bool SaveDispatcher(EditorState& s) {
  // Both are reset on each run; a ModuleToSave left from an earlier SAVE MODULE would limit this
  // save to that one module.
  s.SaveCase = 0;
  s.ModuleToSave.clear();
  const bool load_operation = IsLoadOperation(s.PendingOperation);
  const bool box_empty = TextEditorText(s).empty();
  // Nothing to save counts as success, so the caller may go on.
  if (box_empty && s.BlockCount == 0 && s.StateLine(3) == "Untitled") {
    if (!load_operation) ShowAndPause(s, "There is nothing to save...");
    return true;
  }
  bool written = true;
  bool answered_no = false;
  bool others_unwritten = false;
  // With an empty box and no blocks the whole save is passed over; SaveCase stays 0, which leaves
  // SaveState alone below.
  if (!(box_empty && s.BlockCount <= 0)) {
    if (s.SaveState == "OK") {
      if (!load_operation) ShowAndPause(s, "Save state is OK...");
      return true;
    }
    SetMessageLine(s, s.StateLine(2) != "NONE" ? "Saving Project..." : "Saving Files...");
    s.SaveCase = static_cast<int16_t>(ClassifySaveCase(s));
    // The edit box goes into its piece first; a store that fails saves nothing.
    if ((s.SaveCase == 7 || s.SaveCase == 8) && !StoreAndLoadItem(s)) return false;
    if (s.SaveCase == 3 || s.SaveCase == 4) {
      // A failed write runs no loader: the text stays in the edit box, unsaved.
      if (!SaveEditorContents(s)) {
        SetMessageLine(s, "");
        return false;
      }
      // A name in Tmp means the text is on disk. The loader is run on it, or in case 4 on the
      // project file that now lists it, and the case is worked out anew, since the state may have
      // changed from "Untitled" to a named item.
      if (!s.Tmp.empty()) {
        RunLoaderOn(s, s.SaveCase == 4 ? s.StateLine(2) : util::TrimText(s.Tmp));
        s.SaveCase = static_cast<int16_t>(ClassifySaveCase(s));
      }
    }
    // Tests the case as it stands after that step: when the question or the name was declined it
    // is still 3 or 4.
    if (s.SaveCase == 3 || s.SaveCase == 4) {
      ShowAndPause(s, "Nothing was Saved!");
      written = false;
    }

    if (s.SaveCase > 4) {
      const bool project = s.SaveCase == 6 || s.SaveCase == 8;
      // This operation writes at once, without the question SaveBeforeLoading asks.
      if (s.PendingOperation == "UNKNOWN") {
        written = WriteModulesBack(s) && (!project || CopyModListToProject(s));
      } else if (s.PendingOperation == "SAVE MODULE") {
        auto& list1 = s.Get<forms::ListBox>("List1");
        // With no entry selected the first module is taken.
        s.ModuleToSave = list1.List(list1.ListIndex() < 0 ? 0 : list1.ListIndex());
        written = WriteModulesBack(s);
        // Edits stored into the other modules' pieces are not written by this save.
        others_unwritten = list1.ListCount() > 1;
      } else if (s.PendingOperation == "SAVE PROJECT") {
        written = WriteModulesBack(s);
        // Without a project the name is asked for after the modules are written. Declining it
        // returns false and leaves SaveState unchanged, though the modules are on disk.
        if (written && !project) {
          if (!AskProjectFileName(s)) {
            SetMessageLine(s, "");
            return false;
          }
          written = CopyModListToProject(s);
          // A new project is loaded from its file once that exists; an existing project just has
          // its list copied again.
          if (written) RunLoaderOn(s, s.StateLine(2));
        } else if (written) {
          written = CopyModListToProject(s);
        }
      } else {
        written = SaveBeforeLoading(s, answered_no);
      }
    }
  }
  // Marked as saved only when a real save case ran, everything was written, the user did not
  // answer No and no other module may hold unwritten edits.
  if (s.SaveCase > 4 && written && !answered_no && !others_unwritten) s.SaveState = "OK";
  if (written) SuccessCue(s);
  SetMessageLine(s, "");
  return written;
}

void zfcSaveModule_Click(EditorState& s) {
  s.PendingOperation = "SAVE MODULE";
  s.HelpTopic = "SAVING A MODULE";
  auto& list1 = s.Get<forms::ListBox>("List1");
  if (list1.ListCount() > 0 && list1.List(0) != "Untitled") {
    SaveDispatcher(s);
    return;
  }
  ErrorCue(s);
  TarnivoBox(s,
             "          There are no Modules here to Save!\r\n"
             "Either use the Save As function, or Load something....",
             box::kOk);
}

void zfcSaveProject_Click(EditorState& s) {
  // Without a project the modules may be saved while the project file has yet to be made. Clearing
  // SaveState keeps the dispatcher from stopping at "Save state is OK...".
  if (s.StateLine(2) == "NONE") s.SaveState.clear();
  s.PendingOperation = "SAVE PROJECT";
  s.HelpTopic = "SAVING A PROJECT";
  auto& list1 = s.Get<forms::ListBox>("List1");
  if (list1.ListCount() == 0 || list1.List(0) == "Untitled") {
    ErrorCue(s);
    TarnivoBox(s,
               "There are no Modules here to create a Project with!\r\n"
               "Either use the Save As function, or Load something.",
               box::kOk);
    return;
  }
  // The first entry becomes the project's start item, so a text file at the top of the list is
  // refused before anything is written.
  if (list1.List(0).find(".TXT") != std::string::npos) {
    ErrorCue(s);
    TarnivoBox(s,
               "  TARNIVO can not create your Project file....\r\n"
               "A TPS File must be the Startup or top list file!",
               box::kOk);
    return;
  }
  SaveDispatcher(s);
}

}  // namespace editor
