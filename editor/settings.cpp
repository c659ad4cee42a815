// The settings file and the colour schemes.
#include "editor/settings.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "editor/editor_state.h"
#include "swapshell/dos_error_text.h"
#include "util/files/safe_replace.h"
#include "util/forms/runtime.h"
#include "util/lib/last_error.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;

// The directory and the file name are joined without a separator, so ProgramDirectory has to end
// in a backslash already.
std::string SettingsPath(const EditorState& s) { return s.ProgramDirectory + "TARNIVO.CFG"; }

// The value of a typed number: leading blanks skipped, the digits that follow.
int ValueOf(const std::string& text) { return std::atoi(util::TrimLeft(text).c_str()); }

// Settings in memory keep their new values when the write fails; only the file stays behind, and
// the box gives the DOS error text.
void SaveSettings(EditorState& s) {
  if (common::SaveListLines(s.lib, SettingsPath(s), s.Settings) == 0) {
    SuccessCue(s);
    return;
  }
  ErrorCue(s);
  TarnivoBox(s,
             "TARNIVO could not write " + SettingsPath(s) + "\r\n" +
                 std::string(swapshell::DosErrorText(s.lib, util::LibLastError(s.lib))),
             box::kOk);
}

// Colour numbers for the panel controls and the editor controls; look4 is not a control colour but
// the value handed to SetLook for index 4.
struct Scheme {
  int panel_fore, panel_back, editor_fore, editor_back, look4;
};

// Choice 1 has no case of its own: it shares the default with every unknown number, including the
// 0 that ValueOf gives for blank or non-numeric text.
Scheme SchemeOf(int value) {
  switch (value) {
    case 2: return {11, 0, 7, 1, 1};
    case 3: return {0, 3, 0, 3, 0};
    case 4: return {3, 0, 3, 0, 4};
    default: return {0, 7, 1, 7, 0};
  }
}

}  // namespace

// Has to run before the two click handlers, which index Settings 0 to 2 without checking the size.
void LoadSettings(EditorState& s) {
  s.Settings = common::ReadListLines(s.lib, SettingsPath(s)).value_or(std::vector<std::string>{});
  // A short file is completed as a missing one reads, so lines 2 and 3 always exist.
  const std::vector<std::string> defaults = {"1", "", ""};
  if (s.Settings.size() < defaults.size()) {
    // Only the missing tail is copied, so lines that were read keep their values: a file holding
    // just "3" becomes "3", "", "". A longer file keeps its extra lines, and they are written back
    // on the next save.
    s.Settings.insert(s.Settings.end(), defaults.begin() + static_cast<long>(s.Settings.size()),
                      defaults.end());
  }
  ApplyColourScheme(s);
}

void ApplyColourScheme(EditorState& s) {
  // With no settings loaded the empty string reads as 0, which selects the default scheme instead
  // of indexing an empty vector.
  const Scheme scheme = SchemeOf(ValueOf(s.Settings.empty() ? std::string() : s.Settings[0]));
  for (const char* name : {"Frame2", "List3", "Frame9", "Text4"}) {
    auto& c = s.Get<forms::Control>(name);
    c.SetForeColor(scheme.panel_fore);
    c.SetBackColor(scheme.panel_back);
  }
  // The buttons take the panel's back colour only; their text colour is left as it is.
  for (const char* name : {"cmdIAdd", "cmdIRemove", "cmdIPaste", "cmdIDone", "Command4", "Command5", "Command6"}) {
    s.Get<forms::Control>(name).SetBackColor(scheme.panel_back);
  }
  for (const char* name : {"Text1", "lblSETS", "Picture2", "Label2", "List1", "List2"}) {
    auto& c = s.Get<forms::Control>(name);
    c.SetForeColor(scheme.editor_fore);
    c.SetBackColor(scheme.editor_back);
  }
  s.ui.SetLook(4, scheme.look4);
}

void zscDisplay_Click(EditorState& s) {
  s.HelpTopic = "CHANGING THE OBJECT DISPLAY COLORS";
  TarnivoBox(s,
             "These choices affect some of the environment object colors.\r\n\r\n"
             "Choice 1:  Blue and Black on Grey   [default]\r\n"
             "Choice 2:  Grey on Blue, Light Cyan and Blue on Black\r\n"
             "Choice 3:  Black on Cyan\r\n"
             "Choice 4:  Cyan, Red on Black\r\n\r\n"
             "Upon a valid selection, the file " + SettingsPath(s) + "\r\n"
             "will be created, or replaced if existing.",
             box::kOk);
  const std::string answer = s.ui.InputBox("Choose: 1, 2, 3, or 4", "TARNIVO", s.Settings[0]);
  const int value = ValueOf(answer);
  s.Settings[0] = value >= 2 && value <= 4 ? answer : "1";
  // Applied before the save, so the new colours show for this session even if the file cannot be
  // written.
  ApplyColourScheme(s);
  SaveSettings(s);
}

void zscEnvironment_Click(EditorState& s) {
  s.HelpTopic = "ENVIRONMENT PATH SETUP";
  const int answer = TarnivoBox(s,
                                "The following 2 inputboxes will inform TARNIVO of\r\n"
                                "the location and program names for your  Compiler\r\n"
                                "as well as your Screen Editor program.\r\n\r\n"
                                "Choose YES to continue, NO to exit this function.",
                                box::kYesNo);
  if (answer == box::kAnswerNo) {
    ErrorCue(s);
    return;
  }
  const std::string compiler = s.Settings[1].empty() ? s.ProgramDirectory + "PPLC.EXE" : s.Settings[1];
  SuccessCue(s);
  const std::string typed_compiler =
      s.ui.InputBox("Enter the Path and Filename of your Compiler.", "TARNIVO", compiler);
  if (!typed_compiler.empty()) s.Settings[1] = typed_compiler;
  const std::string editor =
      s.Settings[2].empty() ? s.ProgramDirectory.substr(0, 3) + "ZED\\ZT.EXE" : s.Settings[2];
  SuccessCue(s);
  const std::string typed_editor =
      s.ui.InputBox("Enter the Path and Filename of your PCB or Screen Editor.", "TARNIVO", editor);
  // An empty answer keeps the earlier line, while accepting the suggestion stores it as a real
  // setting.
  if (!typed_editor.empty()) s.Settings[2] = typed_editor;
  SaveSettings(s);
}

}  // namespace editor
