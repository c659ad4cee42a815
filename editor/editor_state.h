// The editor's one state object: the editor-wide values under the names every handler knows them
// by, the block state, the lists' and the status line's values, and the services the handlers
// reach (the library, the forms layer, the swapping shell, the main form).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/block_files.h"
#include "editor/search_engine.h"
#include "util/forms/form.h"
#include "util/input/tunes.h"
#include "util/lib/display_record.h"

namespace util {
class Library;
}
namespace forms {
class Runtime;
}
namespace swapshell {
class SwapKernel;
}

namespace editor {

// The editor's display record with the program's own words around the library's fields, in
// record order; InitDisplayRecord fills them, only the quit routine paints with the record.
struct MainDisplayRecord {
  std::array<int16_t, 2> lead_words{};     // before the cursor shapes
  std::array<int16_t, 4> cursor_shapes{};  // normal start, end; large start, end (scan lines)
  util::DisplayRecord record;
  std::array<int16_t, 4> after_mouse_buttons{};  // between MouseButtons and Row1
  int16_t after_col2 = 0;
  std::array<int16_t, 11> attribute_words{};
  std::array<int16_t, 4> among_attribute_words{};
  int16_t after_fill_char = 0;
  std::array<int16_t, 2> after_ems_kb{};
};

struct EditorState {
  EditorState(util::Library& library, forms::Runtime& forms_layer, swapshell::SwapKernel& swap_shell)
      : lib(library), ui(forms_layer), shell(swap_shell) {}
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  util::Library& lib;
  forms::Runtime& ui;
  swapshell::SwapKernel& shell;
  forms::Form* form = nullptr;  // Tarnivo, set when it loads

  // A control of the main form by name; throws when the form has none of that kind.
  template <class T>
  T& Get(std::string_view name) const {
    return form->Get<T>(name);
  }

  // --- Editor-wide state set at start-up.
  std::string ProgramDirectory;
  std::string TempDir;
  std::string BlocksDir;
  std::string StateFilePath, SubMapPath, ModuleListPath;
  std::string PasteFilePath;
  std::string SwapFilePath;
  std::string PanelDrive, PanelDir;
  std::string PanelDirText;   // the directory last copied into the file panel's name box
  std::string StartDrive;     // the drive the editor started on: where a failed drive retry ends
  bool DriveListQuiet = false;
  std::string Switches;     // typed for a compile or a PPE run, trimmed
  std::string ShellBanner;  // the drive list is set without its drive-change handling
  std::vector<std::string> SeparatorLine;
  util::ToneTable SuccessTone{1, 3500, 1};
  util::ToneTable ErrorTone{1, 80, 2};
  int16_t WriteAttr = 0;
  int16_t LineDrawSet = 1;
  std::string CR = "\r";
  std::string StoringFlag = "NO";
  int16_t BlockCount = 0;
  std::string StatusUpdateFlag = "YES";
  std::string UntitledName = "Untitled";
  std::string FirstModuleFlag = "YES";
  int16_t UndoFlag = 1;
  int16_t AttrMask = 0;
  int16_t OpenMode = 64;  // sharing denied to nobody
  std::string HelpTopic;
  std::string SaveState;
  std::string PendingOperation;
  std::string RunProgram, RunArgs;
  int16_t LastAnswer = 0;
  std::string Msg, Tmp;
  std::string PanelMode;
  std::string TranslateAllFlag;  // "YES" while the whole project is translated
  int16_t SaveCase = 0;
  std::string ModuleToSave;  // empty: every module
  std::string AcceptExt1, AcceptExt2;
  std::string SubEntry;     // the piece-map line a subroutine command inserts or removes
  std::string ModuleEntry;  // the module line it goes under, or Copy Sub As's target piece
  std::vector<std::string> Settings;         // TARNIVO.CFG: scheme, compiler, screen editor
  std::vector<std::string> CommandListRest;  // list lines past what the panel shows
  int16_t PrintPort = 0;    // the printer port (1 to 4) of the print in progress
  int16_t PrintErrors = 0;  // failures of a line-by-line print, from 1
  std::vector<std::string> LineBuffer;
  MainDisplayRecord MainDisplay;

  // --- Block state of the item in the edit box.
  int16_t WindowBlocks = 1;
  int32_t BlockLimit = 12288;
  int16_t WindowStart = 0;
  int32_t SplitLines = 0, SplitSize = 0;
  std::vector<int32_t> BlockLines;
  std::vector<int32_t> BlockLength;
  BlockCopy WindowCopy;  // the window as last read or written; an item of one block held in it
  std::string EditorText;
  std::string UndoText;
  SearchState Search;  // the find/change state, kept for Repeat Last Find
  int16_t EditorLines = 1;
  std::string CurrentWorkItem;
  std::string SavedStateCopy;
  int16_t ShownWindowStart = 0;  // the window whose text the edit box holds
  bool DividingItem = false;     // a division runs (and may ask the capacity question)

  // --- Workspace lists.
  std::vector<std::string> StateData;  // the StateFile's lines; element 0 is line 1
  // The piece map's lines, read once while a search walks the modules (see PieceMapHold).
  std::optional<std::vector<std::string>> HeldPieceMap;
  int16_t FileHandle = 0;

  // --- Caret and status line.
  int32_t CaretPos = 0;
  int32_t CaretRow = 1;
  int32_t CaretCol = 1;
  int32_t LinesBeforeWindow = 0;
  int32_t AbsoluteRow = 1;
  int32_t HalfLength = 0;
  std::string LineDrawLegend;
  int16_t Scratch = 0;
  int16_t Counter = 0;  // the shared loop counter; keeps the text colour while a window loads

  // Line n (from 1) of StateData, "" past its end.
  std::string StateLine(size_t n) const { return n >= 1 && n <= StateData.size() ? StateData[n - 1] : std::string(); }
};

// The two cues.
void SuccessCue(EditorState& s);
void ErrorCue(EditorState& s);

// The message line (Label8).
void SetMessageLine(EditorState& s, std::string_view text);
const std::string& MessageLine(EditorState& s);
// A message box titled "TARNIVO"; the answer also goes into LastAnswer.
int TarnivoBox(EditorState& s, std::string_view text, int style);

}  // namespace editor
