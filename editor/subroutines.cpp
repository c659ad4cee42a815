// The subroutine commands and the piece-map edits.
#include "editor/subroutines.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/list_file.h"
#include "common/subroutine_lines.h"
#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/module_reassembly.h"
#include "editor/saving.h"
#include "editor/workspace_lists.h"
#include "platform/filesystem/cp437.h"
#include "swapshell/dos_error_text.h"
#include "util/files/file_delete.h"
#include "util/files/file_search.h"
#include "util/files/safe_replace.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/lib/last_error.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

namespace box = forms::box;

constexpr char kChoiceMark = '\xFF';

forms::ListBox& List1(EditorState& s) { return s.Get<forms::ListBox>("List1"); }
forms::ListBox& List2(EditorState& s) { return s.Get<forms::ListBox>("List2"); }

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void Refuse(EditorState& s, std::string_view text) {
  ErrorCue(s);
  if (!text.empty()) TarnivoBox(s, text, box::kOk);
}

bool ModulesLoaded(EditorState& s) { return List1(s).ListCount() > 0 && List1(s).List(0) != "Untitled"; }
bool SubroutineChosen(EditorState& s) { return List2(s).ListIndex() >= 1; }
std::string ChosenSubroutine(EditorState& s) { return util::TrimLeft(List2(s).Text()); }

std::string PiecePath(EditorState& s, std::string_view name) {
  return s.TempDir + "\\" + std::string(name) + ".SUB";
}

void ReportWriteFailure(EditorState& s, const std::string& file) {
  Refuse(s, "TARNIVO could not write " + file + "\r\n" +
                std::string(swapshell::DosErrorText(s.lib, util::LibLastError(s.lib))));
}

// The piece map's lines, or nullopt (said) when it is missing or holds no line.
std::optional<std::vector<std::string>> MapLines(EditorState& s) {
  auto lines = common::ReadListLines(s.lib, s.SubMapPath);
  if (!lines || lines->empty()) {
    Refuse(s, "The piece map " + s.SubMapPath + " is missing or empty; nothing was changed.");
    return std::nullopt;
  }
  return lines;
}

bool SaveMap(EditorState& s, const std::vector<std::string>& lines) {
  if (common::SaveListLines(s.lib, s.SubMapPath, lines) == 0) return true;
  ReportWriteFailure(s, s.SubMapPath);
  return false;
}

// The modules a subroutine can go to: every List1 entry but the text files.
std::vector<std::string> ModuleChoices(EditorState& s) {
  std::vector<std::string> choices;
  for (int i = 0; i < List1(s).ListCount(); ++i) {
    const std::string entry = List1(s).List(i);
    if (!EndsWith(entry, ".TXT")) choices.push_back(entry);
  }
  return choices;
}

// Asks for the module until the answer names one of the choices exactly (in any case); an empty
// answer ends the command. The module's line goes into ModuleEntry.
bool AskModule(EditorState& s, const std::string& first_line, bool cue_on_retry) {
  const std::vector<std::string> choices = ModuleChoices(s);
  std::string choice_text;
  for (const std::string& c : choices) choice_text += c + kChoiceMark;
  s.Msg = first_line + "\r" + "Choose: " + choice_text + "\r" +
          "Enter the Module Name and Extension, then Press Enter.";
  for (;;) {
    const std::string answer = s.ui.InputBox(s.Msg, "TARNIVO", List1(s).List(0));
    if (util::TrimText(answer).empty()) {
      ErrorCue(s);
      return false;
    }
    s.ModuleEntry = platform::DosUpper(util::TrimText(answer));
    for (const std::string& c : choices) {
      if (platform::DosUpper(c) == s.ModuleEntry) {
        s.ModuleEntry = c;
        return true;
      }
    }
    s.Msg = "Invalid Selection, Try Again!\r" + s.Msg;
    if (cue_on_retry) ErrorCue(s);
  }
}

// A name for New Sub, checked the way the loader names pieces; empty when the user gave none.
std::string AskNewSubName(EditorState& s) {
  s.Msg = "Enter the name of the New Subroutine.\rPress Enter.";
  const std::string suggestion = util::UniqueFileName(s.lib, s.TempDir);
  for (;;) {
    const std::string answer = s.ui.InputBox(s.Msg, "TARNIVO", suggestion);
    s.Tmp = common::SubroutineNameOf(platform::DosUpper(util::TrimText(answer)));
    if (s.Tmp.empty()) {
      ErrorCue(s);
      return {};
    }
    if (!common::IsSafePieceBase(s.Tmp)) {
      s.Msg = "The Subroutine " + s.Tmp + " is an Invalid Format\rPlease re-enter, without path specifications or punctuation.";
    } else if (util::FileExists(s.lib, PiecePath(s, s.Tmp)) != 0) {
      s.Msg = "The Subroutine " + s.Tmp + " already exists!\rPlease try again.";
    } else {
      return s.Tmp;
    }
    ErrorCue(s);
  }
}

void DropSubLine(std::vector<std::string>& lines, const std::string& sub_entry) {
  std::erase(lines, sub_entry);
}

// The subroutine line goes last under its module (at the end when the map does not name it).
void PutSubLine(std::vector<std::string>& lines, const std::string& module_entry, const std::string& sub_entry) {
  auto at = std::find(lines.begin(), lines.end(), module_entry);
  if (at != lines.end()) {
    at = std::find_if(at + 1, lines.end(), [](const std::string& l) { return l.empty() || l.front() != '~'; });
  }
  lines.insert(at, sub_entry);
}

// The chosen subroutine under ModuleEntry in one rewrite of the map: a failed write leaves it
// where it was, never out of the map.
bool MoveSubInMap(EditorState& s) {
  s.SubEntry = "~" + ChosenSubroutine(s);
  auto lines = MapLines(s);
  if (!lines) return false;
  DropSubLine(*lines, s.SubEntry);
  PutSubLine(*lines, s.ModuleEntry, s.SubEntry);
  return SaveMap(s, *lines);
}

}  // namespace

bool RemoveSubFromMap(EditorState& s) {
  s.SubEntry = "~" + ChosenSubroutine(s);
  auto lines = MapLines(s);
  if (!lines) return false;
  DropSubLine(*lines, s.SubEntry);
  return SaveMap(s, *lines);
}

bool InsertSubIntoMap(EditorState& s) {
  auto lines = MapLines(s);
  if (!lines) return false;
  PutSubLine(*lines, s.ModuleEntry, s.SubEntry);
  return SaveMap(s, *lines);
}

void zecNewSub_Click(EditorState& s) {
  s.HelpTopic = "CREATING A NEW SUBROUTINE";
  if (!ModulesLoaded(s)) return Refuse(s, "Please Load or Create a Module, first!");
  const std::string module = List2(s).ListCount() > 0 ? List2(s).List(0) : std::string();
  if (EndsWith(module, ".TXT")) return Refuse(s, "You can not add Subroutines to TXT files.");
  if (!StoreAndLoadItem(s)) return;
  const std::string name = AskNewSubName(s);
  if (name.empty()) return;
  const std::string piece = PiecePath(s, name);
  if (util::SafeReplaceLines(s.lib, piece, {"SUB " + name, "", "END SUB"}) != 0) {
    return ReportWriteFailure(s, piece);
  }
  s.ModuleEntry = module;
  s.SubEntry = "~" + name;
  if (!InsertSubIntoMap(s)) {
    (void)util::DeleteFile(s.lib, piece);  // the map does not name it: nothing changed
    return;
  }
  ReloadAfterLoader(s);
  s.SaveState.clear();
  SuccessCue(s);
}

void zecMoveSub_Click(EditorState& s) {
  s.HelpTopic = "MOVING A SUBROUTINE";
  if (List1(s).ListCount() < 2) return Refuse(s, "");
  if (!SubroutineChosen(s)) return Refuse(s, "Please Select the Subroutine to Move.");
  const std::string name = ChosenSubroutine(s);
  if (ModuleChoices(s).empty()) return Refuse(s, "You can not Move Subroutines to TXT files.");
  if (!AskModule(s, "Moving " + name + " to what Module?", false)) return;
  if (TarnivoBox(s, "Moving " + name + " To " + s.ModuleEntry + "?", box::kYesNo) != box::kAnswerYes) {
    return Refuse(s, "");
  }
  // The chosen entry is what the map line is made from, so it is kept across the store.
  const int chosen = List2(s).ListIndex();
  if (!StoreAndLoadItem(s)) return;
  List2(s).SetListIndex(chosen);
  if (!MoveSubInMap(s)) return;
  ReloadAfterLoader(s);
  s.SaveState.clear();
  SuccessCue(s);
}

void zecCopySubAs_Click(EditorState& s) {
  s.HelpTopic = "COPY A SUBROUTINE";
  if (!ModulesLoaded(s)) return Refuse(s, "There are no Subroutines Here!");
  if (s.StateLine(2) == "NONE") return Refuse(s, "Your application must first be saved as a Project.");
  if (List1(s).ListCount() < 2) return Refuse(s, "");
  if (!SubroutineChosen(s)) return Refuse(s, "Please Select the Subroutine to Copy.");
  if (ModuleChoices(s).empty()) return Refuse(s, "You can not Copy Subroutines to TXT files.");
  const std::string name = ChosenSubroutine(s);
  s.SubEntry = name;
  if (!AskModule(s, "Copy " + name + " to what Module?", true)) return;
  const std::string module = s.ModuleEntry;
  s.Msg = "    Copy " + name + " To " + module + "?    \r";
  s.ModuleEntry = s.TempDir + "\\" + module.substr(0, module.find('.') + 1) + "MOD";
  if (TarnivoBox(s, s.Msg, box::kYesNo) != box::kAnswerYes) {
    ErrorCue(s);
    SetMessageLine(s, "");
    return;
  }
  SetMessageLine(s, "Processing...");
  // The copy is made of what the user sees.
  if (!StoreAndLoadItem(s)) return;
  auto target = common::ReadListLines(s.lib, s.ModuleEntry);
  auto source = common::ReadListLines(s.lib, PiecePath(s, name));
  if (!target || !source) {
    SetMessageLine(s, "");
    return ReportWriteFailure(s, !target ? s.ModuleEntry : PiecePath(s, name));
  }
  std::string text;
  for (const std::string& line : *target) text += line + "\r\n";
  text += std::string(kSeparatorLine) + "\r\n";
  for (const std::string& line : *source) text += line + "\r\n";
  if (util::SafeReplaceBytes(s.lib, s.ModuleEntry, text) != 0) {
    SetMessageLine(s, "");
    return ReportWriteFailure(s, s.ModuleEntry);
  }
  s.SaveState.clear();
  s.PendingOperation = "SAVE PROJECT";
  SetMessageLine(s, "Updating...");
  // The reload reads the module files: it runs only when the save wrote them.
  if (!SaveDispatcher(s)) return;
  s.RunProgram = s.ProgramDirectory + "TARSYS.EXE";
  s.RunArgs = "/NP:" + s.StateLine(2);
  SetMessageLine(s, "Processing...");
  RunLoader(s);
  SuccessCue(s);
  SetMessageLine(s, "");
}

void zecRemoveSub_Click(EditorState& s) {
  s.HelpTopic = "REMOVING A SUBROUTINE";
  if (!ModulesLoaded(s)) return Refuse(s, "There are no Subroutines Available to Remove!");
  if (!SubroutineChosen(s)) return Refuse(s, "Please Select the Subroutine to Remove.");
  const std::string name = ChosenSubroutine(s);
  if (TarnivoBox(s, "   ERASE " + name + "?", box::kYesNo) != box::kAnswerYes) return Refuse(s, "");
  const int chosen = List2(s).ListIndex();
  if (!StoreAndLoadItem(s)) return;
  List2(s).SetListIndex(chosen);
  // The map first: when it cannot be changed, the piece stays with it.
  if (!RemoveSubFromMap(s)) return;
  (void)util::DeleteFile(s.lib, PiecePath(s, name));
  ReloadAfterLoader(s);
  s.SaveState.clear();
  SuccessCue(s);
}

}  // namespace editor
