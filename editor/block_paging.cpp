// Block paging bound to the editor's state, the edit box and the message line.
#include "editor/block_paging.h"

#include <optional>
#include <string>

#include "common/sub_map.h"
#include "editor/block_division.h"
#include "editor/block_store.h"
#include "editor/block_window.h"
#include "editor/editor_state.h"
#include "editor/goto_block_answer.h"
#include "editor/item_files.h"
#include "editor/main_form.h"
#include "util/forms/list_box.h"
#include "util/forms/runtime.h"
#include "util/forms/text_box.h"
#include "util/text/text_search.h"
#include "util/text/text_trim.h"

namespace editor {

namespace {

forms::TextBox& Text1(EditorState& s) { return s.Get<forms::TextBox>("Text1"); }
void Message(EditorState& s, std::string_view text) { s.Get<forms::Control>("Label8").SetCaption(text); }

BlockRefs Blocks(EditorState& s) {
  return {s.BlocksDir, s.BlockCount, s.WindowBlocks, s.BlockLimit, s.WindowStart, s.BlockLines, s.BlockLength,
          s.WindowCopy};
}

// The piece file of a List2 entry; nullopt for the untitled placeholder.
std::optional<std::string> ItemPath(const EditorState& s, std::string_view entry) {
  const std::optional<std::string> name = ItemFileName(entry, s.UntitledName);
  if (!name) return std::nullopt;
  return s.TempDir + "\\" + *name;
}

std::string ShownName(std::string_view path) { return std::string(common::BareName(path)); }

void CountEditorLines(EditorState& s) {
  s.EditorLines = util::CountFields(s.EditorText, "\r");
  if (s.EditorLines == 0) s.EditorLines = 1;
}

// The edit box's text set by the program: its Change handler clears the save state, which the
// text it shows has not changed.
void ShowText(EditorState& s, const std::string& text) {
  const std::string save_state = s.SaveState;
  Text1(s).SetText(text);
  s.SaveState = save_state;
}

CapacityAnswer AskCapacity(EditorState& s) {
  const int answer = s.ui.MsgBox(
      "   You have reached the capacity allowed for a unit item.\r\n"
      "OK loads the current parsed text,  CANCEL quits the program.",
      forms::box::kOkCancel, "TARNIVO");
  if (answer == forms::box::kAnswerOk) return CapacityAnswer::StopHere;
  // The half-divided item must never be stored over its file by the quit's save.
  s.BlockCount = 0;
  QuitProgram(s);
  return CapacityAnswer::GoOn;
}

// Whether BLOCKS\ holds no file: the item shown is held in memory, without a block file, after
// a division that emptied the directory (or knew it empty), and only divisions and the window
// write-backs of items not held write there.
bool BlocksDirEmpty(const EditorState& s) { return s.BlockCount > 0 && s.WindowCopy.held; }

// Divides the item file into blocks. blocks_dir_empty: BlocksDirEmpty held before the item
// shown was stored.
Division Divide(EditorState& s, const std::string& path, bool blocks_dir_empty) {
  DivisionHooks hooks;
  hooks.ask_capacity = [&s] { return AskCapacity(s); };
  hooks.writing_block = [&s](int32_t n) { Message(s, "Writing Block:  " + std::to_string(n)); };
  s.DividingItem = true;
  Division d = DivideItemFile(s.lib, path, s.BlocksDir, hooks, blocks_dir_empty);
  s.DividingItem = false;
  return d;
}

// Takes the division of the item file at path and loads the window at window_start; on a
// failure nothing is left to store back and the edit box is emptied.
void LoadDivision(EditorState& s, const std::string& path, Division d, int16_t window_start) {
  s.SplitLines = d.SplitLines;
  s.SplitSize = d.SplitSize;
  if (!d.ok) {
    s.BlockCount = 0;
    s.WindowCopy = BlockCopy{};
    ShowText(s, "");
    s.EditorText.clear();
    CountEditorLines(s);
    ErrorCue(s);
    Message(s, "Could not divide " + ShownName(path) + " into blocks.");
    return;
  }
  s.BlockCount = static_cast<int16_t>(d.BlockLines.size());
  s.WindowBlocks = d.WindowBlocks;
  s.BlockLimit = d.BlockLimit;
  s.BlockLines = std::move(d.BlockLines);
  s.BlockLength = std::move(d.BlockLength);
  s.WindowCopy = std::move(d.WindowCopy);
  s.WindowStart = window_start;
  ClampWindowStart(Blocks(s));
  s.ShownWindowStart = s.WindowStart;
  s.EditorText.clear();
  LoadBlockWindow(s);
  SnapshotEditorText(s);
  CountEditorLines(s);
  Message(s, "");
}

// The item in the edit box back into its piece file. stored: whether a store took place.
bool StoreItem(EditorState& s, bool& stored) {
  stored = false;
  const std::optional<std::string> path = ItemPath(s, s.CurrentWorkItem);
  // An empty one-block window is not stored (the item keeps its last stored text); an empty
  // window of three is, since the item's other blocks hold the rest of its text.
  const bool empty_whole_item = Text1(s).Text().empty() && s.WindowBlocks == 1;
  if (s.BlockCount > 0 && (empty_whole_item || !path)) {
    // No write-back takes the save state that the next load restores: take it here, as it
    // stands, so that a load marks no unsaved work that does not exist.
    s.SavedStateCopy = s.SaveState == "OK" ? "OK" : "";
  }
  if (s.BlockCount <= 0 || empty_whole_item || !path) return true;
  SnapshotEditorText(s);
  s.StoringFlag = "YES";
  const bool window_written = SaveBlockWindow(s);
  s.StoringFlag = "NO";
  if (!window_written) return false;
  if (!StoreBlocksInto(s.lib, Blocks(s), *path, [&s] { Message(s, "Storing and parsing file..."); })) {
    ErrorCue(s);
    Message(s, "Could not store " + ShownName(*path) + "; its file is unchanged.");
    return false;
  }
  stored = true;
  return true;
}

}  // namespace

void SnapshotEditorText(EditorState& s) { s.EditorText = Text1(s).Text(); }

bool StoreAndLoadItem(EditorState& s) {
  forms::ListBox& list2 = s.Get<forms::ListBox>("List2");
  if (list2.ListCount() == 0 || s.DividingItem) return true;
  // Storing the item gives up its held block, and with it what that tells of BLOCKS\.
  const bool blocks_dir_empty = BlocksDirEmpty(s);
  bool stored = false;
  if (!StoreItem(s, stored)) return false;

  const std::string entry = list2.List(list2.ListIndex() < 0 ? 0 : list2.ListIndex());
  const std::optional<std::string> path = ItemPath(s, entry);
  // A division that finds no item file has changed nothing but BLOCKS\, which then holds
  // nothing that is not stored: the item shown was stored or holds no block file.
  std::optional<Division> division;
  if (path) division = Divide(s, *path, blocks_dir_empty);
  if (!division || division->missing) {
    Message(s, "");
    // The edit box keeps the item it holds, under its own name; the untitled placeholder names
    // no file by design and asks for no cue.
    if (path) ErrorCue(s);
    if (s.BlockCount <= 0) {
      s.CurrentWorkItem = entry;
    } else if (stored) {
      // Its blocks went back into its file: divide it again so they stand behind the window.
      const std::string shown = *ItemPath(s, s.CurrentWorkItem);
      LoadDivision(s, shown, Divide(s, shown, blocks_dir_empty), s.WindowStart);
    }
    return true;
  }
  s.CurrentWorkItem = entry;
  LoadDivision(s, *path, std::move(*division), 0);
  return true;
}

bool LoadBlockWindow(EditorState& s) {
  if (s.BlockCount == 0) return true;
  if (s.WindowBlocks != 1) Message(s, "Loading Editor Window...");
  const std::optional<std::string> text = ReadBlockWindow(s.lib, Blocks(s));
  if (!text) {
    s.WindowStart = s.ShownWindowStart;
    ErrorCue(s);
    Message(s, "Could not read the blocks of this window.");
    return false;
  }
  s.ShownWindowStart = s.WindowStart;
  s.EditorText = *text;
  s.UndoText = *text;
  Text1(s).SetText(s.EditorText);
  if (s.SavedStateCopy == "OK") s.SaveState = "OK";
  Message(s, "");
  return true;
}

bool SaveBlockWindow(EditorState& s) {
  s.SavedStateCopy = s.SaveState == "OK" ? "OK" : "";
  s.EditorText = Text1(s).Text();
  if (s.BlockCount == 0 || (s.EditorText.empty() && s.WindowBlocks == 1)) return true;
  if (s.WindowBlocks == 1) {
    Message(s, "Saving block...");
  } else if (s.StoringFlag != "YES") {
    Message(s, "Loading next block...");
  }
  const bool spread = s.WindowBlocks != 1 && static_cast<int32_t>(s.EditorText.size()) >= s.BlockLimit;
  if (!WriteBlockWindow(s.lib, Blocks(s), s.EditorText)) {
    ErrorCue(s);
    Message(s, "Could not write the edit box into BLOCKS\\.");
    return false;
  }
  if (spread) {
    s.EditorText.clear();
    s.UndoText.clear();
  }
  Message(s, "");
  return true;
}

bool ClampWindowAndLoad(EditorState& s) {
  ClampWindowStart(Blocks(s));
  return LoadBlockWindow(s);
}

void GotoBlock(EditorState& s) {
  if (s.BlockCount < 4) {
    ErrorCue(s);
    return;
  }
  SuccessCue(s);
  if (!SaveBlockWindow(s)) return;
  const std::string answer = util::TrimText(s.ui.InputBox(GotoBlockPrompt(s.BlockCount), "TARNIVO", "0"));
  const int32_t asked = BlockNumberOf(answer);
  s.WindowStart = static_cast<int16_t>(MeansLastWindow(answer) ? s.BlockCount - 3 : asked);
  if (ClampWindowAndLoad(s)) Text1(s).SetSelStart(GotoCaret(asked, s.BlockCount, s.WindowStart, s.BlockLength));
  Message(s, "");
  SnapshotEditorText(s);
  CountEditorLines(s);
}

void lblGotoBlock_Click(EditorState& s) {
  GotoBlock(s);
  s.HelpTopic = "CHANGING BLOCK SETS";
}

}  // namespace editor
