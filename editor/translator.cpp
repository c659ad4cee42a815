// Run > Translate and the translator panel. Each target is the module reassembled from its pieces
// and rewritten line by line (module_translation), written through a scratch file beside the
// target and renamed over it, so a failed write never leaves a target deleted or half written.
#include "editor/translator.h"

#include <string>
#include <vector>

#include "common/list_file.h"
#include "common/sub_map.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/module_translation.h"
#include "editor/saving.h"
#include "editor/screen_toggles.h"
#include "swapshell/dos_error_text.h"
#include "util/files/directories.h"
#include "util/files/file_search.h"
#include "util/files/safe_replace.h"
#include "util/forms/buttons.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/lib/last_error.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

// Turns the modules of the open project into PPS and INC sources. zrcTranslate_Click offers a
// save, then either sets TranslateAllFlag and calls RunTranslator for the whole project or opens
// the panel, where List1, Option12 and Option18 fill Text5 and Command8_Click hands that path to
// RunTranslator. RunTranslator builds a list of Target pairs, an output path with the module to
// read for it, refuses work files, makes the directory and lets WriteTargets go through the list.
// TranslateAllFlag decides where the targets come from, so it must be right before RunTranslator
// is called.
struct Target {
  std::string path;
  MapModule module;
};

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The size test comes first because the subtraction would wrap round for a text shorter than the
// tail.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A path put together from parts never holds "\\" past its drive.
std::string JoinPath(std::string_view directory, std::string_view name) {
  // Trailing backslashes are dropped before one is put back, so "C:\" and "C:" both give
  // "C:\A.PPS" for the name A.PPS.
  std::string path(directory);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path + "\\" + std::string(name);
}

// With no entry chosen the index is negative and the first entry stands in; an empty list gives an
// empty string.
std::string ModuleListEntry(EditorState& s) {
  auto& list1 = s.Get<forms::ListBox>("List1");
  if (list1.ListCount() == 0) return {};
  return list1.List(list1.ListIndex() < 0 ? 0 : list1.ListIndex());
}

// Moves the message on one step per target. RunTranslator starts it at "Translating...", so the
// first target shows the second step and the fourth is back at the first. Other text matches no
// step and is left alone.
void AnimateTranslateStatus(EditorState& s) {
  static constexpr std::string_view kSteps[] = {"Translating...", "Translating......",
                                                "Translating.........", "Translating............"};
  const std::string& text = MessageLine(s);
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (text == kSteps[i]) {
      SetMessageLine(s, kSteps[(i + 1) % std::size(kSteps)]);
      return;
    }
  }
}

// A piece map that cannot be read counts as one without lines, not as an error.
std::vector<std::string> SubMapLines(EditorState& s) {
  return common::ReadListLines(s.lib, s.SubMapPath).value_or(std::vector<std::string>{});
}

// One target per module line of the piece map: the first module a PPS, every later module and
// every text file an INC, named after the module in the project directory.
std::vector<Target> ProjectTargets(EditorState& s, const std::string& directory) {
  std::vector<Target> targets;
  int modules = 0;
  for (MapModule& module : ModulesOfSubMap(SubMapLines(s))) {
    const std::string base(common::BaseName(module.map_line));
    std::string extension = ".INC";
    // The counter moves only on entries with the module extension, so a text file listed first
    // does not use up the PPS: text, module, module become INC, PPS, INC.
    if (EndsWith(module.map_line, common::kModuleExtension) && ++modules == 1) extension = ".PPS";
    targets.push_back({JoinPath(directory, base + extension), std::move(module)});
  }
  return targets;
}

// The module or text file named in Label14, with its subroutines in piece-map order.
MapModule PanelSource(EditorState& s) {
  // The caption may hold a path in mixed case, so it is cut to its last part, trimmed and
  // upper-cased before it is compared with the map lines.
  std::string name = s.Get<forms::Control>("Label14").Caption();
  if (const auto slash = name.rfind('\\'); slash != std::string::npos) name.erase(0, slash + 1);
  name = UpperAscii(util::TrimText(name));
  for (MapModule& module : ModulesOfSubMap(SubMapLines(s))) {
    if (module.map_line == name) return module;
  }
  // A name the map does not hold still gives a module, one with no subroutines.
  return {name, {}};
}

void ReportWriteFailure(EditorState& s, const std::string& target, int16_t code) {
  ErrorCue(s);
  TarnivoBox(s,
             "TARNIVO could not write " + target + "\r\n" +
                 std::string(swapshell::DosErrorText(s.lib, code)),
             forms::box::kOk);
}

// Stops at the first failure and reports it here, so callers need no message of their own. Targets
// finished before the failure stay on disk.
bool WriteTargets(EditorState& s, const std::vector<Target>& targets) {
  for (const Target& target : targets) {
    AnimateTranslateStatus(s);
    const TranslatedModule translated =
        TranslateModule(s.lib, s.OpenMode, s.TempDir, target.module);
    // Tested before the replace, so a module whose pieces could not all be read leaves an existing
    // target as it was.
    if (translated.pieces.read_failed) {
      ReportWriteFailure(s, target.path, util::LibLastError(s.lib));
      return false;
    }
    if (util::SafeReplaceBytes(s.lib, target.path, translated.text) != 0) {
      ReportWriteFailure(s, target.path, util::LibLastError(s.lib));
      return false;
    }
  }
  return true;
}

// "Made" when the directory exists or could be made (one level).
bool EnsureDirectory(EditorState& s, const std::string& directory) {
  // An empty directory counts as present, and nothing is made for it.
  if (directory.empty() || util::DirExists(s.lib, directory) != 0) return true;
  (void)util::MakeDir(s.lib, directory);  // judged by the test that follows
  return util::DirExists(s.lib, directory) != 0;
}

}  // namespace

// For example, "C:\PPL\DEMO.PRJ" gives "C:\PPL\DEMO", which becomes the directory of an automatic
// translation.
std::string ProjectDirectoryOf(std::string_view project_file) {
  const auto dot = project_file.rfind('.');
  return std::string(dot == std::string_view::npos ? project_file : project_file.substr(0, dot));
}

bool IsWorkFileTarget(const EditorState& s, std::string_view target) {
  const std::string upper = UpperAscii(target);
  const auto under = [&upper](const std::string& dir) {
    std::string prefix = UpperAscii(dir);
    // The closing backslash makes the prefix end at a directory name: with "C:\TEMP" as the
    // directory, "C:\TEMP\X.INC" is under it and "C:\TEMPO\X.INC" is not.
    if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
    return upper.rfind(prefix, 0) == 0;
  };
  // Without a backslash the whole target is the name. TRANS.TMP is then refused in whatever
  // directory it lies.
  const std::string name = upper.substr(upper.rfind('\\') == std::string::npos ? 0 : upper.rfind('\\') + 1);
  return under(s.TempDir) || under(s.BlocksDir) || name == "TRANS.TMP" ||
         upper == UpperAscii(s.StateFilePath) || upper == UpperAscii(s.SubMapPath) ||
         upper == UpperAscii(s.ModuleListPath);
}

void zrcTranslate_Click(EditorState& s) {
  s.HelpTopic = "TRANSLATING A SOURCE FILE";
  // Only the automatic branch sets this to "YES". Left over from an earlier run, it would make
  // RunTranslator take the whole project and ignore the path chosen in the panel.
  s.TranslateAllFlag.clear();
  s.SaveState.clear();
  s.PendingOperation = "UNKNOWN";
  SuccessCue(s);
  const int answer = TarnivoBox(s, "    Save, before Translating?\r      Cancel Quits Function.",
                                forms::box::kYesNoCancel);
  if (answer == forms::box::kAnswerCancel) {
    ErrorCue(s);
    return;
  }
  auto& text1 = s.Get<forms::Control>("Text1");
  if (answer == forms::box::kAnswerYes) {
    if (text1.Width() != 52) ToggleEditorWidth(s);
    SaveDispatcher(s);
  }
  // Answering No skips the block above, so the width is tested again here; after a Yes this
  // toggles only if the width is still not 52.
  if (text1.Width() != 52) ToggleEditorWidth(s);

  auto& list1 = s.Get<forms::ListBox>("List1");
  // UpdateProjectCaption puts "Untitled" into an empty list, so that entry means no module, just
  // as a count of zero does.
  if (list1.ListCount() == 0 || list1.List(0) == "Untitled") {
    ErrorCue(s);
    TarnivoBox(s, "There are no Modules to Translate!", forms::box::kOk);
    return;
  }
  // The automatic translation names its directory after the project file, so without one only the
  // panel is offered.
  if (s.StateLine(2) == "NONE") {
    ShowTranslatorPanel(s);
    return;
  }
  const std::string offer =
      "  Would you like me to do an automatic Translation?\r\n"
      "\r\n"
      "  Choosing YES, creates the directory " + ProjectDirectoryOf(s.StateLine(2)) + "\r\n"
      "  If it already exists, duplicate files will be overwritten.\r\n"
      " \r\n"
      "  " + list1.List(0) + " will be  Translated  to a  PPS  source file and any\r\n"
      "  subsequent modules or TXT  files will be Translated as an INC\r\n"
      "  type file. All files will be written to the project directory.\r\n"
      " \r\n"
      "    Choosing NO, displays an interface so that you may select\r\n"
      "    the files to translate, the type of source file,  and the\r\n"
      "    destination.";
  if (TarnivoBox(s, offer, forms::box::kYesNo) == forms::box::kAnswerYes) {
    s.TranslateAllFlag = "YES";
    // The result is not needed: RunTranslator reports its own failures and gives the cue for
    // success.
    RunTranslator(s);
  } else {
    ShowTranslatorPanel(s);
  }
}

void ShowTranslatorPanel(EditorState& s) {
  ShowPanel(s, "Frame10");
  s.Get<forms::Control>("List1").SetFocus();
  s.Get<forms::Control>("Label14").SetCaption(ModuleListEntry(s));
  SetDefaultTranslateTarget(s);
  auto& text5 = s.Get<forms::TextBox>("Text5");
  // Selects the whole path, so that typing in the box replaces it.
  text5.SetSelStart(0);
  text5.SetSelLength(static_cast<int32_t>(text5.Text().size()));
  s.Get<forms::Control>("Label10").SetCaption("Select the Module or Item from the top List Box.");
  s.Get<forms::Control>("Label11").SetCaption("Select the type of source file to make PPS or INC.");
  s.Get<forms::Control>("Label12").SetCaption("Modify the Target, if desired.  Press Translate.");
  SetMessageLine(s, "");
}

void SetDefaultTranslateTarget(EditorState& s) {
  auto& list1 = s.Get<forms::ListBox>("List1");
  const std::string name = UpperAscii(ModuleListEntry(s));
  const bool first = list1.ListIndex() <= 0;
  // A lone entry becomes a PPS even if it is a text file. In a longer list only the first entry
  // does, or no choice at all, unless its name ends in TXT.
  const bool pps = list1.ListCount() == 1 || (first && !EndsWith(name, "TXT"));
  const auto dot = name.find('.');
  // The stem keeps its dot, so the extension can be appended directly: "NOTES.TXT" gives "NOTES."
  // and then "NOTES.INC".
  const std::string stem = dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
  // Setting an option raises its Click; the path is set after it, so the new one stands.
  s.Get<forms::OptionButton>(pps ? "Option12" : "Option18").SetValue(true);
  s.Get<forms::TextBox>("Text5").SetText(s.ProgramDirectory + stem + (pps ? "PPS" : "INC"));
}

void TranslatorSourceChosen(EditorState& s) {
  s.Get<forms::Control>("Label14").SetCaption(ModuleListEntry(s));
  SetDefaultTranslateTarget(s);
}

namespace {
// Replaces what follows the last dot, or adds a dot and the extension if there is none:
// "C:\W\A.PPS" becomes "C:\W\A.INC".
void SetTargetExtension(EditorState& s, std::string_view extension) {
  auto& text5 = s.Get<forms::TextBox>("Text5");
  std::string path = util::TrimRight(text5.Text());
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) path += "." + std::string(extension);
  else path = path.substr(0, dot + 1) + std::string(extension);
  text5.SetText(path);
  text5.SetSelStart(0);
  text5.SetSelLength(static_cast<int32_t>(path.size()));
}
}  // namespace

// The options change only the path in Text5. TranslateModule is not told which one is set, so the
// translated text is the same for both.
void Option12_Click(EditorState& s) { SetTargetExtension(s, "PPS"); }
void Option18_Click(EditorState& s) { SetTargetExtension(s, "INC"); }

void Text5_KeyPress(EditorState& s, int key_ascii) {
  // Enter only moves the focus to Command8; the translation does not start until that button is
  // clicked.
  if (key_ascii != 13) return;
  SuccessCue(s);
  s.Get<forms::Control>("Command8").SetFocus();
}

void Command9_Click(EditorState& s) {
  HidePanel(s, "Frame10");
  ErrorCue(s);
}

void Command8_Click(EditorState& s) {
  std::string target = util::TrimRight(s.Get<forms::TextBox>("Text5").Text());
  if (target.empty()) {
    ErrorCue(s);
    TarnivoBox(s, "You must specify a Target path and filename.", forms::box::kOk);
    return;
  }
  // A target without a drive and root is taken from the program directory: "OUT\A.PPS" becomes
  // "C:\PPL\OUT\A.PPS" when that is "C:\PPL\". Either way the path now holds a backslash, which
  // the two cuts below rely on.
  if (target.find(":\\") == std::string::npos) target = JoinPath(s.ProgramDirectory, target);
  const auto slash = target.rfind('\\');
  const std::string file_name = target.substr(slash + 1);
  const std::string directory = target.substr(0, slash);
  const bool pps = s.Get<forms::OptionButton>("Option12").Value();
  // For "C:\A.PPS" the cut leaves "C:", which gets its backslash back so that the root itself is
  // tested.
  const bool exists = util::DirExists(s.lib, directory.size() == 2 ? directory + "\\" : directory) != 0;
  const std::string question =
      ModuleListEntry(s) + " will be translated to the\r\n" + (pps ? "PPS" : "INC") +
      " source file " + file_name + "\r\n" + directory +
      (exists ? " directory will be the Destination." : " directory will be created as the Destination.");
  if (TarnivoBox(s, question, forms::box::kYesNo) != forms::box::kAnswerYes) {
    ErrorCue(s);
    // The panel stays open after a No, with the path ready to be changed.
    s.Get<forms::Control>("Text5").SetFocus();
    return;
  }
  RunTranslator(s, target);
}

bool RunTranslator(EditorState& s, const std::string& target_path) {
  SetMessageLine(s, "Translating...");
  std::vector<Target> targets;
  std::string directory;
  if (s.TranslateAllFlag == "YES") {
    directory = ProjectDirectoryOf(s.StateLine(2));
    targets = ProjectTargets(s, directory);
  } else {
    directory = target_path.substr(0, target_path.rfind('\\'));
    targets.push_back({target_path, PanelSource(s)});
  }
  // All targets are checked before the directory is made or a file written, so one refused path
  // stops the run with nothing changed on disk.
  for (const Target& target : targets) {
    if (!IsWorkFileTarget(s, target.path)) continue;
    SetMessageLine(s, "");
    ErrorCue(s);
    TarnivoBox(s, target.path + " is one of TARNIVO's work files; it was not written.",
               forms::box::kOk);
    return false;
  }
  if (!EnsureDirectory(s, directory)) {
    SetMessageLine(s, "");
    ReportWriteFailure(s, directory, util::LibLastError(s.lib));
    return false;
  }
  const bool written = WriteTargets(s, targets);
  // Clears the progress text on success and failure alike, as the early returns above do for
  // themselves.
  SetMessageLine(s, "");
  if (written) SuccessCue(s);
  return written;
}

}  // namespace editor
