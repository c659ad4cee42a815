// The outside programs. Every child's path and argument string are checked before the screen is
// touched, an empty path is named with where it comes from, and a program that could not be
// started is reported with the DOS error text.
#include "editor/external_programs.h"

#include <string>

#include "editor/editor_state.h"
#include "editor/file_panel.h"
#include "editor/main_form.h"
#include "editor/saving.h"
#include "swapshell/dos_error_text.h"
#include "swapshell/swap_kernel.h"
#include "util/files/environment_block.h"
#include "util/forms/buttons.h"
#include "util/forms/file_lists.h"
#include "util/forms/label.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/delays.h"
#include "util/lib/last_error.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"
#include "util/screen/text_attr.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;
// Runs the DOS prompt, the user's screen editor, the compiler and PPEs as child programs, passing
// the path and arguments in RunProgram and RunArgs. The prompt and the screen editor start
// directly from their menu handlers. A compile or PPE run takes two stages: the handler asks about
// saving and switches and opens the file panel, and RunCompilerOrPpe later starts the child once
// RunProgram and RunArgs are filled in. ChildRunnable has to come before the form is hidden, since
// its refusal returns without showing the form again.
constexpr int16_t kNoSwapSpace = -10;
constexpr size_t kMaxProgramPath = 64;
// DOS gives a command tail 128 bytes, of which one holds the count and one the closing CR, leaving
// 126 for text.
constexpr size_t kMaxArguments = 126;
// At about 18 timer ticks a second this is the 90 seconds promised in the prompt of
// RunCompilerOrPpe; change both together.
constexpr uint16_t kPauseTicks = 1620;

struct Question {
  const char* topic;
  const char* first_line;
  const char* second_line;
  const char* prompt;
};

// The enum value is the row index and is not range-checked, so the rows must stay in the order of
// OutsideCommand.
const Question& QuestionOf(OutsideCommand command) {
  static const Question kQuestions[] = {
      {"COMPILING A SOURCE FILE", " Save, before Shelling to Compiler?", "      Cancel Quits Function.",
       "Enter any Command Line switches, or parameters..."},
      {"RUNNING A PPE FROM TARNIVO", " Save, before Shelling to PC Board?", "       Cancel Quits Function.",
       "Enter any Command Line switches, for your PPE Program..."},
      {"SHELLING TO YOUR PCB EDITOR", "      Save, before Shelling?", "      Cancel Quits Function.",
       "Enter any Command Line switches, or parameters..."},
  };
  return kQuestions[static_cast<int>(command)];
}

// Lines count from 1, so n must not be 0. A line past the end gives an empty string, which
// ChildRunnable then reports as an unset program.
std::string SettingsLine(const EditorState& s, size_t n) { return n <= s.Settings.size() ? s.Settings[n - 1] : ""; }

std::string Comspec(EditorState& s) { return util::EnvironmentValue(s.lib, "COMSPEC"); }

void ClearForChild(EditorState& s) {
  s.form->Hide();
  s.WriteAttr = util::PackColour(7, 0);
  util::ClearScreen(s.lib, s.WriteAttr);
  util::CursorOn(s.lib);
}

// A child that DOS could not start (missing, not a program) says so instead of passing over it.
void ReportUnstarted(EditorState& s) {
  // The code is read before the cue and the box run. Only values above 256 are reported as a
  // failed start; anything lower returns silently.
  const int16_t code = util::LibLastError(s.lib);
  if (code <= 256) return;
  ErrorCue(s);
  TarnivoBox(s, "Cannot run " + s.RunProgram + ": " + std::string(swapshell::DosErrorText(s.lib, code)), box::kOk);
}

// The panel in for a compile or a PPE run, with the one pattern that fits it.
void ShowForProgram(EditorState& s, std::string_view mode, std::string_view pattern, std::string_view caption) {
  s.PanelMode = std::string(mode);
  ShowFilePanel(s);
  // With the other three options disabled, Option4 and its pattern are the only choice left.
  for (const char* option : {"Option1", "Option2", "Option3"}) s.Get<forms::OptionButton>(option).SetEnabled(false);
  s.Get<forms::OptionButton>("Option4").SetValue(true);
  s.Get<forms::TextBox>("txtOption4").SetText(pattern);
  s.Get<forms::FileListBox>("File1").SetPattern(pattern);
  s.Get<forms::Label>("Label5").SetCaption(caption);
}

}  // namespace

// Checks only for an empty path and for length; 64 and 126 characters still pass. A path that
// names no file gets through here and shows up in ReportUnstarted after the attempt.
bool ChildRunnable(EditorState& s, std::string_view unset_message) {
  std::string message;
  if (s.RunProgram.empty()) message = std::string(unset_message);
  else if (s.RunProgram.size() > kMaxProgramPath || s.RunArgs.size() > kMaxArguments)
    message = "Cannot run " + s.RunProgram + ": its path or its arguments are too long.";
  if (message.empty()) return true;
  ErrorCue(s);
  TarnivoBox(s, message, box::kOk);
  return false;
}

// Returns nullopt when the user cancels, which callers must keep apart from an empty string,
// meaning a run without switches. Yes saves first and then goes on to the switches question; No
// goes straight to it.
std::optional<std::string> AskSaveAndSwitches(EditorState& s, OutsideCommand command) {
  const Question& q = QuestionOf(command);
  s.HelpTopic = q.topic;
  s.SaveState = "";
  s.PendingOperation = "UNKNOWN";
  s.Msg = std::string(q.first_line) + "\r" + q.second_line;
  SuccessCue(s);
  const int answer = TarnivoBox(s, s.Msg, box::kYesNoCancel);
  if (answer == box::kAnswerYes) SaveDispatcher(s);
  // Every answer other than Yes or No counts as a cancel.
  if (answer != box::kAnswerYes && answer != box::kAnswerNo) {
    ErrorCue(s);
    return std::nullopt;
  }
  return s.ui.InputBox(q.prompt, "TARNIVO", "");
}

void zfcShell_Click(EditorState& s) {
  s.RunProgram = Comspec(s);
  s.RunArgs = "";
  if (!ChildRunnable(s, kNoComspec)) return;
  ClearForChild(s);
  s.ShellBanner = "Shell is active!  Type EXIT and press Enter to return to TARNIVO.";
  s.WriteAttr = util::PackColour(3, 0);
  // Printed after ClearForChild, which would otherwise wipe it off the screen.
  util::PrintAt(s.lib, s.ShellBanner, 25, 9, s.WriteAttr);
  s.shell.SetShellReservedLines(2);
  RunWithSwapShell(s);
  ReportUnstarted(s);
  s.form->Show();
  s.HelpTopic = "SHELLING TO THE DOS PROMPT";
}

void ztcShelltoPCB_Click(EditorState& s) {
  const std::optional<std::string> switches = AskSaveAndSwitches(s, OutsideCommand::ScreenEditor);
  if (!switches) return;
  s.RunProgram = SettingsLine(s, 3);
  s.RunArgs = *switches;
  if (!ChildRunnable(s, kNoScreenEditor)) return;
  s.form->Hide();
  RunWithSwapShell(s);
  ReportUnstarted(s);
  s.form->Show();
}

void zrcCompile_Click(EditorState& s) {
  const std::optional<std::string> switches = AskSaveAndSwitches(s, OutsideCommand::Compile);
  if (!switches) return;
  s.Switches = util::TrimText(*switches);
  ShowForProgram(s, "Compile", "*.PPS", "Compile a PPS file...");
}

void zrcRunPPE_Click(EditorState& s) {
  const std::optional<std::string> switches = AskSaveAndSwitches(s, OutsideCommand::RunPpe);
  if (!switches) return;
  s.Switches = util::TrimText(*switches);
  ShowForProgram(s, "Run PPE", "*.PPE", "Run a PPE in PC Board...");
}

void RunCompilerOrPpe(EditorState& s) {
  // The caller must have set RunProgram and RunArgs. The mode only selects the message for an
  // empty path: the compiler setting for "Compile", COMSPEC for a PPE run.
  if (!ChildRunnable(s, s.PanelMode == "Compile" ? kNoCompiler : kNoComspec)) return;
  const std::string comspec = Comspec(s);
  ClearForChild(s);
  // A first child that never started leaves nothing to look at, so the pause shell below is
  // skipped.
  if (SwapExecChild(s) > 256) {
    s.form->Show();
    ReportUnstarted(s);
    return;
  }
  util::CursorOn(s.lib);
  s.WriteAttr = util::PackColour(3, 0);
  util::PrintAt(s.lib, "Type EXIT and press Enter to return, or wait 90 seconds.", 25, 12, s.WriteAttr);
  s.shell.SetShellReservedLines(2);
  s.shell.SetShellTimeout(kPauseTicks);
  // A second, argument-free command shell serves as the pause. The screen is not cleared in
  // between, so the first child's output can be read until EXIT or the timeout.
  s.RunProgram = comspec;
  s.RunArgs = "";
  const int16_t error = SwapExecChild(s);
  if (error == kNoSwapSpace) {
    s.Msg = "There was not enough Free Disk Space to Shell.";
    ErrorCue(s);
    TarnivoBox(s, s.Msg, box::kOk);
  }
  util::ReleaseTimeSlice(s.lib);
  s.form->Show();
  // RunProgram now holds the COMSPEC path, so this message names the shell and not the compiler or
  // PPE.
  if (error > 256) ReportUnstarted(s);
}

}  // namespace editor
