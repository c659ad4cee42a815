// Save As and Remove Module. Save As asks before it replaces a file and writes the new file
// through a scratch file beside it; a module is put together from its pieces as every save does.
// The loaded set does not change: the lists keep pointing at the old file.
#include "editor/module_commands.h"

#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/file_panel.h"
#include "editor/module_reassembly.h"
#include "editor/saving.h"
#include "editor/workspace_lists.h"
#include "util/files/file_search.h"
#include "util/files/safe_replace.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The module shown in the subroutine list with its subroutines in that list's order.
MapModule ShownModule(EditorState& s) {
  auto& list2 = s.Get<forms::ListBox>("List2");
  MapModule module{list2.List(0), {}};
  for (int i = 1; i < list2.ListCount(); ++i) module.subroutines.push_back(util::TrimLeft(list2.List(i)));
  return module;
}

// The shown module's text from its pieces; false (with the last-error value) when a piece
// could not be read.
bool ReassembledText(EditorState& s, std::string& text) {
  const ReassemblyResult result =
      ReassembleModule(s.lib, s.OpenMode, s.TempDir, ShownModule(s), [&text](std::string_view line, std::string_view) {
        text.append(line);
        text += "\r\n";
      });
  return !result.read_failed;
}

// Returns false when the file could not be written, after the drive error report.
bool Written(EditorState& s, int16_t result) {
  if (result == 0) return true;
  ReportDriveError(s);
  return false;
}

bool NoModulesLoaded(EditorState& s, std::string_view message) {
  auto& list1 = s.Get<forms::ListBox>("List1");
  if (list1.ListCount() > 0 && list1.List(0) != "Untitled") return false;
  s.Tmp = std::string(message);
  ErrorCue(s);
  TarnivoBox(s, s.Tmp, box::kOk);
  return true;
}

}  // namespace

void zfcSaveAs_Click(EditorState& s) {
  s.PanelMode = "Save";
  ShowFilePanel(s);
  s.Get<forms::OptionButton>("Option1").SetEnabled(false);
  s.Get<forms::OptionButton>("Option2").SetValue(true);
  s.Get<forms::Control>("Label5").SetCaption("Save file as...");
}

void SaveFileAs(EditorState& s) {
  auto& list1 = s.Get<forms::ListBox>("List1");
  if (list1.ListIndex() < 0 && list1.ListCount() >= 2) {
    s.Msg = "Please Select the Module to Save.";
    ErrorCue(s);
    TarnivoBox(s, s.Msg, box::kOk);
    return;
  }
  const std::string item = list1.List(list1.ListIndex() < 0 ? 0 : list1.ListIndex());
  const std::string target = util::TrimText(s.Tmp);
  if (util::FileExists(s.lib, target) != 0 &&
      TarnivoBox(s, target + " already exists, do you want to overwrite it?", box::kYesNo) != box::kAnswerYes) {
    return;
  }
  // A failed write is a file error here, whichever list the user last stood in.
  s.HelpTopic = "USING THE FILE LOAD/SAVE OBJECT";
  if (util::TrimRight(item).empty() || item == s.UntitledName) {
    SnapshotEditorText(s);
    if (!Written(s, util::SafeReplaceBytes(s.lib, target, s.EditorText + "\r\n"))) return;
    s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
    s.RunArgs = "/NP:" + target;
    s.PendingOperation = "";
    RunLoader(s);
    s.SaveState = "OK";  // the new file is the workspace, unmodified
    return;
  }
  if (!StoreAndLoadItem(s)) return;
  if (EndsWith(item, ".TXT")) {
    if (!Written(s, util::SafeCopyFile(s.lib, s.TempDir + "\\" + item, target))) return;
  } else {
    std::string text;
    if (!ReassembledText(s, text)) {
      Written(s, -1);
      return;
    }
    if (!Written(s, util::SafeReplaceBytes(s.lib, target, text))) return;
  }
  SuccessCue(s);
}

void zfcRemoveModule_Click(EditorState& s) {
  if (NoModulesLoaded(s, "There are no Modules Loaded!")) return;
  if (s.Get<forms::ListBox>("List1").ListIndex() < 0) {
    s.Msg = "Please Select the Module to Remove.";
    ErrorCue(s);
    TarnivoBox(s, s.Msg, box::kOk);
    return;
  }
  s.PendingOperation = "REMOVE MODULE";
  s.HelpTopic = "REMOVING A LOADED MODULE";
  if (!SaveDispatcher(s)) return;
  if (s.SaveCase < 5 && NoModulesLoaded(s, "There are no Modules to Remove!")) return;
  s.Tmp = s.Get<forms::ListBox>("List2").List(0);
  s.Msg = "   Removing Module " + s.Tmp + "   ";
  if (TarnivoBox(s, s.Msg, box::kOkCancel) != box::kAnswerOk) {
    ErrorCue(s);
    return;
  }
  if (!StoreAndLoadItem(s)) return;
  s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
  s.RunArgs = "-M:" + util::TrimText(s.Tmp);
  RunLoader(s);
  s.Get<forms::TextBox>("Text1").SetText("");
  UpdateListCaption(s);
  StoreAndLoadItem(s);
  s.Get<forms::Control>("Text1").SetFocus();
  s.SaveState = "";
}

}  // namespace editor
