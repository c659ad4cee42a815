// A child program run through the swapping shell, with the swap file in the program directory.
#include "editor/editor_files.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "swapshell/swap_kernel.h"
#include "util/files/file_search.h"
#include "util/forms/runtime.h"
#include "util/lib/last_error.h"

namespace editor {

namespace {
constexpr int16_t kNoSwapSpace = -10;
constexpr int16_t kTooLong = -11;  // program path over 64 or argument string over 126 characters
}  // namespace

int16_t SwapExecChild(EditorState& s) {
  // A swap file left by another run keeps its name; this run takes a name of its own for good.
  if (FileThere(s.lib, s.SwapFilePath)) s.SwapFilePath = s.ProgramDirectory + util::UniqueFileName(s.lib, s.ProgramDirectory);
  s.shell.SetSwapFile(s.SwapFilePath);
  int16_t exit_code = 0;
  s.shell.SwapExec(s.RunProgram, s.RunArgs, exit_code);
  return util::LibLastError(s.lib);
}

void RunWithSwapShell(EditorState& s) {
  const int16_t error = SwapExecChild(s);
  if (error == kNoSwapSpace) {
    s.ui.MsgBox("There was not enough Free Disk Space to Shell.", forms::box::kOk, "TARNIVO");
  } else if (error == kTooLong) {
    s.ui.MsgBox("Cannot run " + s.RunProgram + ": its path or its arguments are too long.", forms::box::kOk, "TARNIVO");
  }
}

}  // namespace editor
