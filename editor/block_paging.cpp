// A whole-item stand-in for block paging: the chosen item is read whole into the edit box as one
// block and written back whole over its piece file when another item is chosen. Dividing into
// block files, three-block windows and Goto Block replace it.
#include "editor/block_paging.h"

#include "editor/editor_files.h"
#include "editor/editor_state.h"
#include "util/files/file_handles.h"
#include "util/files/line_reader.h"
#include "util/files/line_writer.h"
#include "util/forms/label.h"
#include "util/forms/list_box.h"
#include "util/forms/text_box.h"
#include "util/text/text_search.h"

namespace editor {

namespace {

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Pieces(const EditorState& s) { return s.ProgramDirectory + "TEMP\\"; }

}  // namespace

std::string ItemFileToLoad(const EditorState& s, const std::string& entry) {
  if (EndsWith(entry, ".TXT")) return Pieces(s) + entry;
  if (!entry.empty() && entry.front() == ' ') return Pieces(s) + entry.substr(entry.find_first_not_of(' ')) + ".SUB";
  return Pieces(s) + entry.substr(0, entry.find('.')) + ".MOD";
}

std::string ItemFileToStore(const EditorState& s, const std::string& entry) {
  if (EndsWith(entry, ".TXT") || (!entry.empty() && entry.front() == ' ')) return ItemFileToLoad(s, entry);
  const size_t dot = entry.find('.');
  return Pieces(s) + (dot == std::string::npos ? entry + "." : entry.substr(0, dot + 1)) + "MOD";
}

void SnapshotEditorText(EditorState& s) { s.EditorText = s.Get<forms::TextBox>("Text1").Text(); }

void StoreAndLoadItem(EditorState& s) {
  forms::ListBox& list2 = s.Get<forms::ListBox>("List2");
  if (list2.ListCount() == 0) return;
  forms::TextBox& text1 = s.Get<forms::TextBox>("Text1");
  if (!text1.Text().empty() && s.BlockCount > 0) {
    SnapshotEditorText(s);
    const std::string path = ItemFileToStore(s, s.CurrentWorkItem);
    KillFile(s.lib, path);
    const int16_t out = util::CreateFile(s.lib, 0, s.OpenMode, path);
    if (out != -1) {
      util::WriteLine(s.lib, out, s.EditorText);
      util::CloseFile(s.lib, out);
    }
  }
  const std::string entry = list2.List(list2.ListIndex() < 0 ? 0 : list2.ListIndex());
  const std::string path = ItemFileToLoad(s, entry);
  if (!FileThere(s.lib, path)) {
    s.Get<forms::Control>("Label8").SetCaption("");
    return;
  }
  s.CurrentWorkItem = entry;
  std::string text;
  const int16_t in = util::OpenRead(s.lib, s.OpenMode, path);
  if (in != -1) {
    bool first = true;
    for (;;) {
      int16_t end_flag = 0;
      std::string line = util::ReadLine(s.lib, in, end_flag);
      if (end_flag != 0) break;
      if (!first) text += "\r\n";
      text += line;
      first = false;
    }
    util::CloseFile(s.lib, in);
  }
  s.BlockCount = 1;
  s.WindowBlocks = 1;
  s.WindowStart = 0;
  s.BlockLines = {util::CountFields(text, "\r")};
  s.BlockLength = {static_cast<int16_t>(text.size())};
  s.SavedStateCopy = s.SaveState == "OK" ? "OK" : "";
  s.UndoText = text;
  text1.SetText(text);
  if (s.SavedStateCopy == "OK") s.SaveState = "OK";
  SnapshotEditorText(s);
  s.EditorLines = util::CountFields(s.EditorText, "\r");
  if (s.EditorLines == 0) s.EditorLines = 1;
  s.Get<forms::Control>("Label8").SetCaption("");
}

void LoadBlockWindow(EditorState&) {}
void SaveBlockWindow(EditorState& s) { s.SavedStateCopy = s.SaveState == "OK" ? "OK" : ""; }
void ClampWindowAndLoad(EditorState& s) {
  if (s.WindowStart + 2 > s.BlockCount - 1) s.WindowStart = static_cast<int16_t>(s.BlockCount - 3);
  if (s.WindowStart < 0) s.WindowStart = 0;
  LoadBlockWindow(s);
}
void GotoBlock(EditorState& s) {
  if (s.BlockCount < 4) ErrorCue(s);
}
void lblGotoBlock_Click(EditorState& s) {
  GotoBlock(s);
  s.HelpTopic = "CHANGING BLOCK SETS";
}

}  // namespace editor
