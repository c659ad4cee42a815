// The quit routine: the save question, then the work files go, the screen is painted blank and
// the program ends.
#include "editor/editor_files.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/saving.h"
#include "platform/dos/dos_kernel.h"
#include "util/files/file_search.h"
#include "util/files/file_tree.h"
#include "util/forms/runtime.h"
#include "util/lib/lib_startup.h"
#include "util/screen/paint_region.h"
#include "util/screen/text_attr.h"

namespace editor {

void QuitProgram(EditorState& s) {
  if (s.SaveState != "OK") {
    s.PendingOperation = "UNKNOWN";
    SuccessCue(s);
    s.LastAnswer = static_cast<int16_t>(s.ui.MsgBox("      Save, before Quitting?", forms::box::kYesNoCancel, "TARNIVO"));
    if (s.LastAnswer == forms::box::kAnswerCancel) {
      ErrorCue(s);
      return;
    }
    // Work that could not be saved keeps the editor open, so nothing is lost with TEMP\.
    if (s.LastAnswer == forms::box::kAnswerYes && !SaveDispatcher(s)) return;
  }
  for (const std::string* path : {&s.StateFilePath, &s.SubMapPath, &s.ModuleListPath}) KillFile(s.lib, *path);
  // Quitting removes what it can; nothing is left that a failure could spoil.
  (void)util::DeleteTreeFiles(s.lib, s.BlocksDir);
  if (util::DirExists(s.lib, s.TempDir) != 0) (void)util::RemoveTree(s.lib, s.TempDir);
  s.form->Hide();

  util::DisplayRecord& r = s.MainDisplay.record;
  r.Row1 = 1;
  r.Col1 = 1;
  r.Row2 = 25;
  r.Col2 = 80;
  r.FillChar = 255;
  r.FillAttr = util::PackColour(10, 0);
  util::PaintRegion(s.lib, r);
  util::LibShutdown(s.lib);
  platform::TerminateProgram(s.ui.machine(), 0);
}

void zfcExit_Click(EditorState& s) { QuitProgram(s); }

}  // namespace editor
