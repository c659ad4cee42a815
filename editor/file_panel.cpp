// The file panel's handlers. The drive, directory and file lists follow one another through
// their Change events; a drive that cannot be read is probed again a bounded number of times and
// then left for the drive the editor started on, so the panel never stays on an unreadable drive.
#include "editor/file_panel.h"

#include <cstdlib>
#include <string>

#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/external_programs.h"
#include "editor/main_form.h"
#include "editor/module_commands.h"
#include "editor/saving.h"
#include "editor/workspace_lists.h"
#include "swapshell/dos_error_text.h"
#include "util/files/directories.h"
#include "util/files/environment_block.h"
#include "util/files/file_search.h"
#include "util/files/path_part.h"
#include "util/forms/buttons.h"
#include "util/forms/file_lists.h"
#include "util/forms/label.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/keyboard_state.h"
#include "util/lib/last_error.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;
// Runs a file dialog whose action button does whatever PanelMode names. A menu command asks about
// unsaved work, sets PanelMode and shows the panel. Choices then pass from the drive list to the
// directory list to the file list, and the handlers keep Text2 in step with them. Command1_Click
// takes its name from Text2 alone, checks it, then loads, saves or starts a program.
// PendingOperation and HelpTopic outlast the handler that sets them and choose branches later, in
// LoadThroughLoader and ReportDriveError.
constexpr int kEnter = 13;
constexpr int kDriveProbes = 3;  // failed probes before the panel goes back to the start drive

forms::DriveListBox& Drive1(EditorState& s) { return s.Get<forms::DriveListBox>("Drive1"); }
forms::DirListBox& Dir1(EditorState& s) { return s.Get<forms::DirListBox>("Dir1"); }
forms::FileListBox& File1(EditorState& s) { return s.Get<forms::FileListBox>("File1"); }
forms::TextBox& Text2(EditorState& s) { return s.Get<forms::TextBox>("Text2"); }
forms::TextBox& TxtOption4(EditorState& s) { return s.Get<forms::TextBox>("txtOption4"); }
forms::OptionButton& Option(EditorState& s, int n) {
  return s.Get<forms::OptionButton>("Option" + std::to_string(n));
}

void SetCaptionLine(EditorState& s, std::string_view text) { s.Get<forms::Label>("Label5").SetCaption(text); }

bool EndsWithBackslash(std::string_view text) { return !text.empty() && text.back() == '\\'; }

// The drive list shows drive without running the drive-change handling (the retry and the reset
// set the list themselves).
void SetDriveQuietly(EditorState& s, std::string_view drive) {
  // While the flag is set Drive1_Change returns at once; without it, moving the list inside the
  // retry could probe again and start a second retry. The flag does not nest, since it is simply
  // cleared afterwards.
  s.DriveListQuiet = true;
  Drive1(s).SetDrive(drive);
  s.DriveListQuiet = false;
}

// Reads the volume label only to probe the drive; the last-error value says how it went.
int16_t ProbeDrive(EditorState& s, std::string_view drive) {
  // An error left by an earlier call would otherwise be blamed on this drive.
  util::SetLastError(s.lib, 0);
  // No drive name counts as ready, and the disk is not touched.
  if (drive.empty()) return 0;
  char letter = drive[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // Drives are numbered from 1 for A: "c:" becomes 'C', 67 - 64 = 3. The label itself is
  // discarded.
  util::VolumeLabel(s.lib, static_cast<int16_t>(std::abs(letter - 64)));
  return util::LibLastError(s.lib);
}

// The lists and the name box on a drive that was read.
void ShowDrive(EditorState& s, std::string_view drive) {
  // Dir1 has to move first, because the file list takes its path from Dir1. Text2 gets the drive
  // as passed in, not the full directory.
  Dir1(s).SetPath(drive);
  Text2(s).SetText(util::TrimRight(drive));
  File1(s).SetPath(Dir1(s).Path());
}

// The drive the editor started on becomes current again and the panel shows it.
void BackToStartDrive(EditorState& s) {
  // Only the current drive changes here; the lists follow when Drive1_Change calls ResetFilePanel,
  // which asks for the current drive. StartDrive must begin with a capital letter: 'C' gives 3.
  // When it is empty the current drive stays.
  if (!s.StartDrive.empty()) {
    util::ChangeDrive(s.lib, static_cast<int16_t>(s.StartDrive[0] - 'A' + 1));
  }
  util::SetLastError(s.lib, 0);
  SetMessageLine(s, "");
}

// Expects the last-error value of a probe that has just failed. Each pass tests that value, asks
// the user, and probes again for the next pass to test.
void FloppyRetry(EditorState& s) {
  SetMessageLine(s, "Status: Drive not ready");
  for (int probes = 1;; ++probes) {
    ErrorCue(s);
    if (util::LibLastError(s.lib) == 0) return;
    // The caller's failed probe counts as the first, so with a limit of 3 the user is asked at
    // most twice, and a third failure ends the loop without a question.
    if (probes >= kDriveProbes) {
      BackToStartDrive(s);
      return;
    }
    if (TarnivoBox(s, "Check your floppy then retry!", box::kOkCancel) != box::kAnswerOk) {
      BackToStartDrive(s);
      return;
    }
    SetMessageLine(s, "");
    s.PanelDrive = util::CurrentDrive(s.lib);
    SetDriveQuietly(s, s.PanelDrive);
    if (ProbeDrive(s, s.PanelDrive) == 0) ShowDrive(s, s.PanelDrive);
  }
}

void RefreshLists(EditorState& s) {
  Dir1(s).Refresh();
  File1(s).Refresh();
}

// The text in what starts with a space, because it is joined straight to the mode: "Open" and " a
// Module..." give "Open a Module...".
void SetPattern(EditorState& s, std::string_view pattern, std::string_view what) {
  File1(s).SetPattern(pattern);
  SetCaptionLine(s, s.PanelMode + std::string(what));
}

// The commands that load through the loader first ask about unsaved work; false ends them.
bool AskAboutUnsavedWork(EditorState& s, std::string_view operation, std::string_view topic) {
  s.HelpTopic = std::string(topic);
  // Stays set after the question: LoadThroughLoader reads it when the action button is pressed, to
  // decide whether StoreAndLoadItem must run first.
  s.PendingOperation = std::string(operation);
  return SaveDispatcher(s);
}

void ShowForModules(EditorState& s, std::string_view mode, std::string_view caption) {
  // Must be set before ShowFilePanel, which builds the button caption from it.
  s.PanelMode = std::string(mode);
  ShowFilePanel(s);
  // Has to follow ShowFilePanel, which enables options 1 to 3 again. The caption comes last so
  // that it replaces any text set by Option2_Click.
  Option(s, 1).SetEnabled(false);
  Option(s, 2).SetValue(true);
  SetCaptionLine(s, caption);
}

// The loader runs on the named file; an opened file is the new, unmodified workspace.
void LoadThroughLoader(EditorState& s, std::string_view switch_text, const std::string& name) {
  if (s.PendingOperation == "ADD MODULE" || s.PendingOperation == "NEW MODULE") {
    // A false result ends the command before the loader starts and leaves SaveState alone.
    if (!StoreAndLoadItem(s)) return;
  }
  s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
  // The switch and name are joined without a space, as in "/NP:C:\WORK\A.PRJ". Both fields must be
  // filled before RunLoader, which is handed nothing but the state.
  s.RunArgs = std::string(switch_text) + name;
  RunLoader(s);
  if (switch_text == "/NP:") s.SaveState = "OK";
}

}  // namespace

std::string NameRefusal(std::string_view name) {
  const size_t dot = name.find('.');
  // Reading the last character is valid here because a dot was found, so the name is not empty.
  if (dot != std::string_view::npos && name.back() != '.') return {};
  std::string message;
  if (!name.empty() && name.back() == '.') message = "You must specify a file extension as well!";
  if (dot == std::string_view::npos) message = "You must include a file extension!";
  // The last matching test wins. "C:\WORK\" has no dot and first gets the extension message, which
  // is then replaced by the one about a missing file; "NAME" keeps the extension message.
  if (name.empty() || name.back() == '\\') message = "You must specify a file to Save As!";
  return message;
}

void ShowFilePanel(EditorState& s) {
  s.HelpTopic = "USING THE FILE LOAD/SAVE OBJECT";
  ShowPanel(s, "Picture4");
  // The letter after & is the access key, so "Open" becomes "&Open"; Save and Run PPE mark their
  // second letter instead.
  std::string caption = "&" + s.PanelMode;
  if (s.PanelMode == "Save") caption = "S&ave";
  if (s.PanelMode == "Run PPE") caption = "R&un PPE";
  s.Get<forms::CommandButton>("Command1").SetCaption(caption);
  for (int n = 1; n <= 3; ++n) Option(s, n).SetEnabled(true);
  if (TxtOption4(s).Text() == "*.PPS") TxtOption4(s).SetText("*.*");
  RefreshLists(s);
}

void ReportDriveError(EditorState& s) {
  // HelpTopic serves as state here: Drive1_GotFocus sets this topic, so changing its wording in
  // one place alone would disable the retry.
  if (s.HelpTopic == "CHANGING DRIVES") {
    FloppyRetry(s);
    return;
  }
  const int16_t code = util::LibLastError(s.lib);
  // A number that is not negative gets a leading space where a minus sign would stand, so 71
  // becomes " 71" and shows two spaces after the error text.
  const std::string number = code < 0 ? std::to_string(code) : " " + std::to_string(code);
  s.Msg = std::string(swapshell::DosErrorText(s.lib, code)) + " " + number;
  TarnivoBox(s, s.Msg, box::kOk);
}

void ResetFilePanel(EditorState& s) {
  s.PanelDrive = util::CurrentDrive(s.lib);
  SetDriveQuietly(s, s.PanelDrive);
  ShowDrive(s, s.PanelDrive);
  s.Tmp = Dir1(s).Path();
  s.PanelDir = s.Tmp;
  // ShowDrive left the bare drive in Text2; this direct call puts the full directory there, even
  // if no Change event comes.
  Dir1_Change(s);
  RefreshLists(s);
  Dir1(s).SetFocus();
}

void zfcOpenProject_Click(EditorState& s) {
  // PanelMode is set only after the question is passed, so a refused command leaves the panel's
  // mode as it was.
  if (!AskAboutUnsavedWork(s, "OPEN PROJECT", "OPENING A PROJECT FILE")) return;
  s.PanelMode = "Open";
  ShowFilePanel(s);
  Option(s, 1).SetValue(true);
  SetCaptionLine(s, "Open a new project...");
}

void zfcNewModule_Click(EditorState& s) {
  if (!AskAboutUnsavedWork(s, "NEW MODULE", "OPENING A NEW MODULE")) return;
  // Uses the same "Open" mode as a project; the stored "NEW MODULE" is what sets the two apart
  // when loading.
  ShowForModules(s, "Open", "Open a new file...");
  Text2(s).SetFocus();
}

void zfcAddModule_Click(EditorState& s) {
  if (!AskAboutUnsavedWork(s, "ADD MODULE", "ADDING A MODULE")) return;
  ShowForModules(s, "Add", "Add a file...");
}

void Drive1_GotFocus(EditorState& s) { s.HelpTopic = "CHANGING DRIVES"; }

void Drive1_Change(EditorState& s) {
  if (s.DriveListQuiet) return;
  const std::string drive = Drive1(s).Drive();
  if (ProbeDrive(s, drive) != 0) {
    ReportDriveError(s);
    // Must follow the report, since the retry may have changed the current drive that the reset
    // reads.
    ResetFilePanel(s);
    return;
  }
  ShowDrive(s, drive);
}

void Dir1_Change(EditorState& s) {
  s.PanelDirText = Dir1(s).Path();
  Text2(s).SetText(s.PanelDirText);
  File1(s).SetPath(s.PanelDirText);
}

void Dir1_Click(EditorState& s) {
  // Takes the highlighted entry, which need not be the directory the list is open on.
  const std::string p = Dir1(s).List(Dir1(s).ListIndex());
  File1(s).SetPath(p);
  Text2(s).SetText(p);
  s.PanelDir = p;
}

// A typed directory that does not exist is named on the message line and the panel goes back
// to the current drive and directory.
void Dir1_KeyPress(EditorState& s, int key_ascii) {
  if (key_ascii != kEnter) return;
  const std::string typed = Text2(s).Text();
  // ChangeDir runs only if the directory exists, and it does change the current directory. The
  // text was copied to typed first because ResetFilePanel overwrites Text2.
  if (util::DirExists(s.lib, typed) == 0 || util::ChangeDir(s.lib, typed) != 0) {
    ErrorCue(s);
    ResetFilePanel(s);
    SetMessageLine(s, "Status: Directory not found: " + typed);
    return;
  }
  // Kept across the reset, which moves the drive list to the current drive.
  const std::string drive = Drive1(s).Drive();
  ResetFilePanel(s);
  SetDriveQuietly(s, drive);
  Dir1(s).SetPath(typed);
  s.PanelDir = Dir1(s).Path();
  Dir1_Change(s);
  RefreshLists(s);
  SuccessCue(s);
  SetMessageLine(s, "Status: Directory changed to: " + typed);
  Dir1(s).SetFocus();
  s.HelpTopic = "CHANGING THE DEFAULT DIRECTORY";
}

void File1_Click(EditorState& s) {
  // Read before Dir1_Click, which sets the file list's path again and may disturb its selection.
  const std::string name = File1(s).List(File1(s).ListIndex());
  Dir1_Click(s);
  // A root already ends in a backslash: "C:\" gives "C:\A.TPS", while "C:\WORK" gives
  // "C:\WORK\A.TPS".
  Text2(s).SetText(s.PanelDir + (EndsWithBackslash(s.PanelDir) ? "" : "\\") + name);
}

// Up (and Down) go into the keyboard buffer so that the list shows a chosen entry.
void File1_GotFocus(EditorState& s) {
  // The explicit length 2 is needed because each key code starts with a zero byte, which would
  // otherwise end the string at once.
  const std::string up("\0H", 2), down("\0P", 2);
  const int index = File1(s).ListIndex();
  util::StuffKeys(s.lib, index > 0 ? up + up + down : up);
  if (!EndsWithBackslash(s.PanelDir)) s.PanelDir += "\\";
  Text2(s).SetText(s.PanelDir + File1(s).List(index));
}

void File1_KeyPress(EditorState& s, int key_ascii) { Text2_KeyPress(s, key_ascii); }

void Text2_KeyPress(EditorState& s, int key_ascii) {
  if (key_ascii != kEnter) return;
  SuccessCue(s);
  // Enter only moves the focus to the action button; it does not press it.
  s.Get<forms::Control>("Command1").SetFocus();
}

void File1_PathChange(EditorState& s) { s.PanelDir = Dir1(s).Path(); }

void File1_PatternChange(EditorState& s) {
  File1_Click(s);
  File1(s).Refresh();
}

void Option1_Click(EditorState& s) { SetPattern(s, "*.PRJ", " a Project File..."); }
void Option2_Click(EditorState& s) { SetPattern(s, "*.TPS", " a Module..."); }
void Option3_Click(EditorState& s) { SetPattern(s, "*.TXT", " a Text File..."); }

void Option4_Click(EditorState& s) {
  forms::TextBox& typed = TxtOption4(s);
  // An empty box leaves the current pattern in force.
  if (!typed.Text().empty()) File1(s).SetPattern(typed.Text());
  File1_Click(s);
  File1(s).Refresh();
  typed.SetFocus();
  typed.SetSelStart(0);
  typed.SetSelLength(static_cast<int32_t>(typed.Text().size()));
  SetCaptionLine(s, s.PanelMode + " a file...");
}

void txtOption4_LostFocus(EditorState& s) {
  // Without this test, leaving the box would replace the pattern of whichever other option is
  // chosen.
  if (Option(s, 4).Value()) File1(s).SetPattern(TxtOption4(s).Text());
}

void txtOption4_KeyPress(EditorState& s, int key_ascii) {
  if (key_ascii != kEnter) return;
  s.Get<forms::Control>("Command1").SetFocus();
  File1(s).SetPattern(TxtOption4(s).Text());
}

void Command1_Click(EditorState& s) {
  // Trailing blanks go before the check, or "NAME. " would hide its final dot from NameRefusal.
  s.Tmp = util::TrimRight(Text2(s).Text());
  const std::string refusal = NameRefusal(s.Tmp);
  if (!refusal.empty()) {
    ErrorCue(s);
    TarnivoBox(s, refusal, box::kOk);
    return;
  }
  const std::string name = util::TrimText(s.Tmp);
  // PanelMode is read again for each test, so if an action switched it to a mode tested further
  // down, a second action would run in the same click.
  if (s.PanelMode == "Add") LoadThroughLoader(s, "/A:", name);
  if (s.PanelMode == "Open") LoadThroughLoader(s, "/NP:", name);
  if (s.PanelMode == "Save") SaveFileAs(s);
  if (s.PanelMode == "Compile") {
    // With fewer than two settings the program path stays empty instead of being read past the
    // end.
    s.RunProgram = s.Settings.size() >= 2 ? s.Settings[1] : "";
    s.RunArgs = name + " " + s.Switches;
    RunCompilerOrPpe(s);
  }
  if (s.PanelMode == "Run PPE") {
    s.RunProgram = util::EnvironmentValue(s.lib, "COMSPEC");
    // A batch file needs the command interpreter to run it; /c makes that interpreter end when the
    // batch does.
    s.RunArgs = "/c TARNRUN.BAT " + name + " " + s.Switches;
    RunCompilerOrPpe(s);
  }
}

void cmdDoneIO_Click(EditorState& s) {
  HidePanel(s, "Picture4");
  s.PanelMode = "";
  SuccessCue(s);
}

}  // namespace editor
