// The loader run from the editor, and the reload from what it left in the work files.
#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/workspace_lists.h"
#include "util/forms/list_box.h"
#include "util/screen/screen_output.h"
#include "util/screen/text_attr.h"

namespace editor {

void RunLoader(EditorState& s) {
  s.form->Hide();
  util::ClearScreen(s.lib, util::PackColour(7, 0));
  s.WriteAttr = util::PackColour(3, 0);
  util::PrintAt(s.lib, "Processing........ Please Wait", 12, 25, s.WriteAttr);
  RunWithSwapShell(s);
  s.form->Show();
  ReloadAfterLoader(s);
}

void ReloadAfterLoader(EditorState& s) {
  for (const char* name : {"List1", "List2"}) {
    forms::ListBox& list = s.Get<forms::ListBox>(name);
    while (list.ListCount() > 0) list.RemoveItem(0);
  }
  s.StoringFlag = "NO";
  s.BlockCount = 0;  // the pieces on disk are the loader's: nothing is stored back over them
  s.StatusUpdateFlag = "YES";
  s.UntitledName = "Untitled";
  s.FirstModuleFlag = "YES";
  s.UndoFlag = 1;
  LoadStateFile(s);
  FillListsFromSubMap(s);
  SyncPanelVisibility(s);
  UpdateProjectCaption(s);
  s.HelpTopic = "";
  if (s.StateLine(3) != "Untitled") ActiveModulesCaption(s);
  if (s.SavedStateCopy == "OK") s.SaveState = "OK";
  if (s.PendingOperation == "ADD MODULE") s.SaveState = "";
  SuccessCue(s);
}

}  // namespace editor
