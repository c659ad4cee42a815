// Filling the two lists, their clicks and focus, and the side-panel caption and menu-bar title.
#include "editor/workspace_lists.h"

#include <algorithm>
#include <cctype>

#include "common/state_file.h"
#include "common/sub_map.h"
#include "editor/block_paging.h"
#include "editor/translator.h"
#include "editor/editor_files.h"
#include "editor/editor_state.h"
#include "common/list_file.h"
#include "util/files/file_search.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/menu.h"
#include "util/forms/runtime.h"
#include "util/input/keyboard_state.h"
#include "util/lib/library.h"
#include "util/text/text_trim.h"

namespace editor {

namespace {

constexpr std::string_view kSubIndent = "   ";

forms::ListBox& List1(EditorState& s) { return s.Get<forms::ListBox>("List1"); }
forms::ListBox& List2(EditorState& s) { return s.Get<forms::ListBox>("List2"); }
forms::Control& Label2(EditorState& s) { return s.Get<forms::Control>("Label2"); }

// A subroutine is listed only when its piece holds something.
void AddSubroutineEntry(EditorState& s, std::string_view map_line) {
  const std::string name(map_line.substr(1));
  if (util::FileSize(s.lib, s.ProgramDirectory + "TEMP\\" + name + ".SUB") > 0)
    List2(s).AddItem(std::string(kSubIndent) + name);
}

void TakeAsFirstModule(EditorState& s, const std::string& entry) {
  if (s.FirstModuleFlag != "YES") return;
  s.CurrentWorkItem = entry;
  s.FirstModuleFlag = "NO";
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

std::vector<std::string> ReadListLines(EditorState& s, const std::string& path) {
  return common::ReadListLines(s.lib, path).value_or(std::vector<std::string>{});
}

PieceMapHold::PieceMapHold(EditorState& s) : s_(s) {
  s_.HeldPieceMap = common::ReadListLines(s_.lib, s_.SubMapPath);
}

PieceMapHold::~PieceMapHold() { s_.HeldPieceMap.reset(); }

void LoadStateFile(EditorState& s) {
  const common::StateSlots defaults = common::DefaultState(s.ProgramDirectory);
  // A state file that cannot be written is not reported: the editor goes on with the defaults.
  if (!FileThere(s.lib, s.StateFilePath)) (void)common::SaveStateSlots(s.lib, s.StateFilePath, defaults);
  s.StateData = ReadListLines(s, s.StateFilePath);
  // A short state file reads as if its missing lines were the default ones.
  for (size_t i = s.StateData.size(); i < defaults.size(); ++i) s.StateData.push_back(defaults[i]);
}

void FillListsFromSubMap(EditorState& s) {
  const std::vector<std::string> lines = ReadListLines(s, s.SubMapPath);
  if (lines.size() == 1) {
    // The start item stands for the only module; the lists hold bare upper-case names, as the
    // piece map does, whatever directory or case the project line was written with.
    const std::string entry = Upper(std::string(common::BareName(s.StateLine(3))));
    List1(s).AddItem(entry);
    List2(s).AddItem(entry);
    TakeAsFirstModule(s, entry);
  } else if (lines.size() > 1) {
    bool first_part = true;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (i == 0) {
        TakeAsFirstModule(s, line);
        List1(s).AddItem(line);
        List2(s).AddItem(line);
      } else if (common::IsSubroutineLine(line)) {
        if (first_part) AddSubroutineEntry(s, line);
      } else {
        first_part = false;
        if (!util::TrimRight(line).empty() && common::HoldsNonBlank(line)) List1(s).AddItem(line);
      }
    }
  }
  StoreAndLoadItem(s);
}

void List1_Click(EditorState& s) {
  s.HelpTopic = "ACTIVE MODULE LIST BOX";
  if (s.Get<forms::Control>("Frame10").Visible()) TranslatorSourceChosen(s);
  if (List1(s).ListCount() <= 1) return;
  forms::ListBox& list2 = List2(s);
  list2.Clear();
  std::vector<std::string> read;
  if (!s.HeldPieceMap) read = ReadListLines(s, s.SubMapPath);
  const std::vector<std::string>& lines = s.HeldPieceMap ? *s.HeldPieceMap : read;
  if (lines.empty()) {
    UpdateProjectCaption(s);
    return;
  }
  const std::string chosen = List1(s).Text();
  list2.AddItem(chosen);
  list2.Refresh();
  if (lines.size() > 1) {
    const std::string wanted = util::TrimText(chosen);
    size_t i = 0;
    while (i < lines.size() && util::TrimText(lines[i]) != wanted) ++i;
    for (++i; i < lines.size(); ++i) {
      if (!common::IsSubroutineLine(lines[i])) {
        StoreAndLoadItem(s);
        return;
      }
      AddSubroutineEntry(s, lines[i]);
    }
  }
  StoreAndLoadItem(s);
  UpdateProjectCaption(s);
}

void List2_Click(EditorState& s) {
  s.HelpTopic = "ACTIVE SUBROUTINE LIST BOX";
  UpdateListCaption(s);
  if (List2(s).ListCount() > 1) StoreAndLoadItem(s);
}

void List2_KeyPress(EditorState& s, int key_ascii) {
  if (key_ascii == 13 || key_ascii == 32) StoreAndLoadItem(s);
}

void List1_GotFocus(EditorState& s) {
  // Two Up keys through the list's own key handling choose its first entry. A click chooses the
  // entry it lands on; keys stuffed then would take the user's choice back to the first entry.
  if (List1(s).ListIndex() == -1) {
    if (!s.ui.FocusComesFromMouse()) util::StuffKeys(s.lib, std::string("\0H\0H", 4));
    if (s.Get<forms::Control>("Frame10").Visible()) TranslatorSourceChosen(s);
  }
  if (s.StateLine(3) != "Untitled") ActiveModulesCaption(s);
  UpdateProjectCaption(s);
}

void List2_GotFocus(EditorState& s) { UpdateListCaption(s); }

void ActiveModulesCaption(EditorState& s) {
  Label2(s).SetCaption(List1(s).ListCount() == 1 ? "Active Module" : "Active Modules");
}

void UpdateListCaption(EditorState& s) {
  if (s.StateLine(3) != "Untitled") {
    forms::ListBox& list2 = List2(s);
    const int count = list2.ListCount();
    const bool module_chosen = list2.ListIndex() == 0;
    const char* caption = count == 0                 ? "No Subroutines Loaded"
                          : count == 1 || module_chosen ? "Active Module"
                          : count == 2                 ? "Active Sub"
                                                       : "Active Subs";
    Label2(s).SetCaption(caption);
  }
  UpdateProjectCaption(s);
}

void UpdateProjectCaption(EditorState& s) {
  forms::ListBox& list1 = List1(s);
  if (list1.ListCount() == 0) {
    list1.AddItem("Untitled");
  } else if (list1.ListCount() > 1 && list1.List(0) == "Untitled") {
    list1.RemoveItem(0);
  }
  const std::string project = s.StateLine(2);
  const std::string start = s.StateLine(3);
  std::string title;
  if (start == "Untitled") {
    Label2(s).SetCaption("No Modules Loaded");
    title = project;
  } else {
    title = project == "NONE" ? start + " Startup" : project;
  }
  s.form->FindMenu("zenuActiveAttributes")->SetCaption("&[ " + title.substr(0, 17) + " ]");
}

}  // namespace editor
