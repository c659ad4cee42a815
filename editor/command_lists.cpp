// The command-list panel. A list longer than the panel holds shows its first 32500 lines and keeps
// the rest aside, and Done writes them back after the shown ones, so no item of the file is lost.
#include "editor/command_lists.h"

#include <string>
#include <vector>

#include "common/list_file.h"
#include "editor/block_paging.h"
#include "editor/editor_state.h"
#include "editor/main_form.h"
#include "editor/screen_toggles.h"
#include "swapshell/dos_error_text.h"
#include "util/files/file_delete.h"
#include "util/files/file_search.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/input/delays.h"
#include "util/input/keyboard_state.h"
#include "util/lib/last_error.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

// Fills a list box from one of two word files, lets the user add, remove or paste items, and
// writes the result back when Done is pressed. The panel mode text chooses the file, and
// ShowCommandListPanel copies it into Frame2's caption, where Done reads it again. Adding and
// removing change only the list box, so the file stays as it was until Done.
forms::ListBox& List3(EditorState& s) { return s.Get<forms::ListBox>("List3"); }
forms::TextBox& Text1(EditorState& s) { return s.Get<forms::TextBox>("Text1"); }

// Tests for "PPL" anywhere in the mode: "PPL Commands" leads to PPLCMDS.DAT, while "PCB @Macros",
// or a mode without those letters, leads to PCBCMDS.DAT.
bool IsPplMode(const std::string& mode) { return mode.find("PPL") != std::string::npos; }

std::string ListPath(EditorState& s, const std::string& mode) {
  return s.ProgramDirectory + (IsPplMode(mode) ? "PPLCMDS.DAT" : "PCBCMDS.DAT");
}

void AskForAnItem(EditorState& s) {
  ErrorCue(s);
  SetMessageLine(s, "Please specify the Item!");
  util::DelaySeconds(s.lib, 1);
  SetMessageLine(s, "");
}

}  // namespace

void ztcPPECmdList_Click(EditorState& s) {
  s.PanelMode = "PPL Commands";
  ShowCommandListPanel(s);
}

void ztcMacroList_Click(EditorState& s) {
  s.PanelMode = "PCB @Macros";
  ShowCommandListPanel(s);
}

void ShowCommandListPanel(EditorState& s) {
  s.HelpTopic = "PCB & PPL COMMAND LIST BOX";
  const std::string path = ListPath(s, s.PanelMode);
  auto& list3 = List3(s);
  list3.Clear();
  // Done appends these lines to whatever the panel shows, so leftovers from the other list would
  // end up in this list's file.
  s.CommandListRest.clear();
  std::string note;
  if (util::FileExists(s.lib, path) != 0) {
    std::vector<std::string> lines =
        common::ReadListLines(s.lib, path).value_or(std::vector<std::string>{});
    if (lines.size() > static_cast<std::size_t>(kListLineLimit)) {
      // The tail must be copied out before resize destroys it. With 32510 lines, 10 go aside,
      // 32500 stay, and the note reads "The first 32500 of 32510 items are shown."
      s.CommandListRest.assign(lines.begin() + kListLineLimit, lines.end());
      lines.resize(kListLineLimit);
      note = "The first " + std::to_string(kListLineLimit) + " of " +
             std::to_string(kListLineLimit + s.CommandListRest.size()) + " items are shown.";
    }
    for (const std::string& line : lines) list3.AddItem(line);
  } else {
    s.Msg = path + " file not found, list box will be empty!";
    ErrorCue(s);
    TarnivoBox(s, s.Msg, forms::box::kOk);
  }
  if (s.Get<forms::Control>("Text1").Width() == 52) ToggleEditorWidth(s);
  s.Get<forms::Control>("Frame2").SetCaption(s.PanelMode);
  ShowPanel(s, "Frame2");
  list3.SetFocus();
  if (!note.empty()) SetMessageLine(s, note);
  SuccessCue(s);
}

// Queues the extended keys Up (0, H) and Down (0, P). From item 5 the pair goes to 4 and back to
// 5; on the first item, or with none selected, only Up is sent. The explicit lengths are needed
// because the leading zero byte would otherwise end the string.
void List3_GotFocus(EditorState& s) {
  auto& list3 = List3(s);
  if (list3.ListCount() == 0) return;
  if (list3.ListIndex() <= 0) util::StuffKeys(s.lib, std::string("\0H", 2));
  else util::StuffKeys(s.lib, std::string("\0H\0P", 4));
}

void cmdIAdd_Click(EditorState& s) {
  auto& text1 = Text1(s);
  std::string item;
  if (text1.SelLength() > 0) {
    item = text1.SelText();
    // An item is one line of its file.
    if (item.find_first_of("\r\n") != std::string::npos) {
      ErrorCue(s);
      TarnivoBox(s, "An item is one line: select text within one line to add it.", forms::box::kOk);
      return;
    }
  } else {
    item = s.ui.InputBox("Enter the text to Add, and press Enter.", "TARNIVO", s.PanelMode);
  }
  if (item.empty()) return;
  // An item of exactly 76 characters is accepted; a longer one gets the error cue and no message
  // box.
  if (item.size() > static_cast<std::size_t>(kItemLimit)) {
    ErrorCue(s);
    return;
  }
  List3(s).AddItem(item);
  SuccessCue(s);
}

// Lines held aside do not move up to fill the gap. After one removal from a 32510-line list, Done
// writes 32499 shown items plus the 10 held ones.
void cmdIRemove_Click(EditorState& s) {
  auto& list3 = List3(s);
  if (list3.ListIndex() < 0) return AskForAnItem(s);
  SetMessageLine(s, "");
  if (list3.ListCount() > 0) list3.RemoveItem(list3.ListIndex());
  SuccessCue(s);
}

void cmdIPaste_Click(EditorState& s) {
  auto& list3 = List3(s);
  if (list3.ListIndex() < 0) return AskForAnItem(s);
  SetMessageLine(s, "");
  if (list3.ListCount() == 0) return;
  const std::size_t limit = IsPplMode(s.PanelMode) ? 40 : 20;
  // Only the leading part of an item is pasted, 40 characters for PPL and 20 for macros, with the
  // padding trimmed off. A shorter item is taken whole.
  const std::string text = util::TrimText(list3.Text().substr(0, limit));
  auto& text1 = Text1(s);
  // The start is read before the replacement moves the caret. A 12-character text pasted at 100
  // leaves the caret at 112.
  const int32_t start = text1.SelStart();
  text1.SetSelText(text);
  text1.SetSelStart(start + static_cast<int32_t>(text.size()));
  text1.SetFocus();
  SnapshotEditorText(s);
  SuccessCue(s);
}

void cmdIDone_Click(EditorState& s) {
  SetMessageLine(s, s.PanelMode + "...updating file");
  // PanelMode is shared with the file panel, so the caption set when this panel opened decides
  // which file is written.
  s.PanelMode = s.Get<forms::Control>("Frame2").Caption();
  const std::string path = ListPath(s, s.PanelMode);
  auto& list3 = List3(s);
  std::vector<std::string> items;
  for (int i = 0; i < list3.ListCount(); ++i) items.push_back(list3.List(i));
  items.insert(items.end(), s.CommandListRest.begin(), s.CommandListRest.end());
  bool written = true;
  // An empty list deletes its file instead of writing an empty one; if the file is already absent,
  // that counts as success.
  if (items.empty()) {
    if (util::FileExists(s.lib, path) != 0) written = util::DeleteFile(s.lib, path) == 0;
  } else {
    written = common::SaveListLines(s.lib, path, items) == 0;
  }
  HidePanel(s, "Frame2");
  Text1(s).SetFocus();
  SetMessageLine(s, "");
  if (!written) {
    ErrorCue(s);
    TarnivoBox(s,
               "TARNIVO could not write " + path + "; the file keeps its old items.\r\n" +
                   std::string(swapshell::DosErrorText(s.lib, util::LibLastError(s.lib))),
               forms::box::kOk);
    return;
  }
  // Reached only after a successful write; on failure the held lines stay until the panel is next
  // opened.
  s.CommandListRest.clear();
  SuccessCue(s);
}

}  // namespace editor
