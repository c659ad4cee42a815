// The main form's life: the program entry, the start-up sequence that runs when Tarnivo loads,
// the display record, the quit routine that every road out of the editor ends with, the panel
// rule, and the child run through the swapping shell.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace editor {

struct EditorState;

// Thrown when the library reports an error right after its start-up: the editor ends with this
// message and exit code 1, before any question and before any work file is touched.
struct LibraryStartFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Describes, loads and shows Tarnivo (Form_Load runs as part of the load), then runs the
// event loop until no form is loaded.
void ProgramEntry(EditorState& s);

void Form_Load(EditorState& s);
void InitDisplayRecord(EditorState& s);

// Returns only when the user cancels the save question; otherwise ends the program (the forms
// layer unwinds with the program's exit).
void QuitProgram(EditorState& s);
void zfcExit_Click(EditorState& s);

// Each panel's Visible from its position.
void SyncPanelVisibility(EditorState& s);
// The panel rule's moves for one panel (Picture4, Frame2, Frame3, Frame6, Frame9, Frame10): the
// panel and the edit box go to their shown places, the focus to the panel's first control, or
// back, the focus to the edit box. The focus moves before anything it stands on leaves the
// screen, so it never passes through the lists.
void ShowPanel(EditorState& s, std::string_view panel);
void HidePanel(EditorState& s, std::string_view panel);

// Runs RunProgram with RunArgs through the swapping shell; the caller hides and shows the form.
void RunWithSwapShell(EditorState& s);
// The child run itself, with no message: the swap file named (a name of its own for good when
// SwapFilePath is taken), then RunProgram with RunArgs. Returns the library's last error.
int16_t SwapExecChild(EditorState& s);

}  // namespace editor
