// Start-up of THELP, step by step.
#include "help/help_startup.h"

#include <array>

#include "common/program_directory.h"
#include "help/help_state.h"
#include "help/indexed_file.h"
#include "help/page_building.h"
#include "help/page_render.h"
#include "help/screen_cells.h"
#include "help/history.h"
#include "help/show_topic.h"
#include "help/topic_lookup.h"
#include "loader/command_tail.h"
#include "util/files/directories.h"
#include "util/files/file_delete.h"
#include "util/files/file_handles.h"
#include "util/files/file_search.h"
#include "util/files/path_part.h"
#include "util/forms/runtime.h"
#include "util/lib/last_error.h"
#include "util/lib/lib_startup.h"
#include "util/lib/library.h"
#include "util/input/tunes.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"
#include "util/text/text_trim.h"

namespace help {

namespace {

// The forms layer's 18 screen-wide settings while the help pages are on show.
constexpr std::array<int, 18> kHelpLook = {15, 5, 11, -1, 0, 0, 7, 32, 1, 11, 0, 1, 11, 1, 11, -1, 1, 11};
constexpr int16_t kShareMode = 64;
constexpr int16_t kKeyAttr = 0x0A;
constexpr int16_t kTextAttr = 0x0F;
constexpr int16_t kNoticeAttr = 0x0C;
constexpr const char* kBoxTitle = "TARNIVO HELP";

// Columns count from 1, and a text's length sets where the next piece may start: "   F1" fills
// columns 1 to 5, so the next one begins at 6.
struct LegendPiece {
  int16_t column;
  const char* text;
  int16_t attr;
};

// Column 50 stays blank; the mouse zones of row 25 follow these columns.
constexpr std::array<LegendPiece, 8> kLegend = {{
    {1, "   F1", kKeyAttr},
    {6, " = Help on Screenword  ", kTextAttr},
    {29, "F2", kKeyAttr},
    {31, " = Command Box  ", kTextAttr},
    {47, "F10", kKeyAttr},
    {51, "= Help on Help   ", kTextAttr},
    {68, "ESC", kKeyAttr},
    {71, " = Quits ", kTextAttr},
}};

// Success is read from the library's last error straight after start-up, 0 meaning none.
bool InitHelpDisplay(HelpState& state) {
  util::LibStartup(state.lib, state.display.record);
  return util::LibLastError(state.lib) == 0;
}

void Refuse(HelpState& state, const std::string& text) {
  util::PlayTune(state.lib, util::kErrorTone);
  state.forms.MsgBox(text, forms::box::kOk, kBoxTitle);
}

// The empty page with its links, for a start on which no topic could be shown.
void ShowEmptyPage(HelpState& state) {
  TopicPage page;
  page.lines = EmptyPage();
  PresentPage(state, std::move(page));
}

}  // namespace

// Blanks alone count as no topic: "  move " gives "MOVE", "   " gives "CONTENTS".
std::string TopicFromTail(std::string_view tail) {
  std::string topic = util::TrimText(UpperAscii(tail));
  return topic.empty() ? "CONTENTS" : topic;
}

// Failures are passed over because HelpStartup judges the outcome itself, by looking for the help
// file afterwards. A second run picks up whatever still lies in the program directory.
void InstallHelpFiles(HelpState& state) {
  util::Library& lib = state.lib;
  const HelpPaths& p = state.paths;
  (void)util::MakeDir(lib, p.help_dir);
  (void)util::RenameFile(lib, p.UninstalledHelpFile(), p.help_file);
  for (int n = 1; n <= 9; ++n) {
    // A number without a file is passed over and the loop goes on, so gaps in the numbering do no
    // harm.
    if (util::FileExists(lib, p.UninstalledAuxFile(n)) != 0) (void)util::RenameFile(lib, p.UninstalledAuxFile(n), p.AuxFile(n));
  }
}

void WriteLegend(HelpState& state) {
  for (const LegendPiece& piece : kLegend) util::PrintAt(state.lib, piece.text, kLegendRow, piece.column, piece.attr);
}

// The order matters: the look is set before a message box can appear, the library is started
// before the file calls, and the paths are built before the files are sought. On false, HelpMain
// shuts the library down.
bool HelpStartup(HelpState& state) {
  util::Library& lib = state.lib;
  for (size_t i = 0; i < kHelpLook.size(); ++i) state.forms.SetLook(static_cast<int>(i), kHelpLook[i]);
  if (!InitHelpDisplay(state)) return false;
  util::DirectOutput(lib);
  util::SoundOn(lib);

  state.paths = HelpPaths(
      common::WorkPaths(common::ProgramDirectoryFrom(util::ProgramPath(lib), common::kHelpProgramName)));
  const HelpPaths& p = state.paths;
  if (util::DirExists(lib, p.help_dir) == 0) InstallHelpFiles(state);
  // The directory may exist without the help file, so the move is tried for that case too; only a
  // file still missing after it ends the start.
  if (util::FileExists(lib, p.help_file) == 0) InstallHelpFiles(state);
  if (util::FileExists(lib, p.help_file) == 0) {
    Refuse(state, p.help_file + " Not Found!");
    return false;
  }

  state.TopLine = 1;
  state.ArrivedByBack = false;
  state.MenuText = MenuText();

  util::ClearScreen(lib, kPlainAttr);
  util::PrintAt(lib, "Formatting Help,  Please Wait...", 12, 24, kNoticeAttr);
  // A stale paste or history never survives into a new run.
  (void)util::DeleteFile(lib, p.paste_file);
  (void)util::DeleteFile(lib, p.history_file);

  state.RequestedTopic = TopicFromTail(loader::CommandTail(lib));

  state.HelpLineOffsets = IndexLines(lib, p.help_file);
  state.HelpLineCount = static_cast<int32_t>(state.HelpLineOffsets.size());
  // IndexLines returns an empty index for an unreadable file as well as for one without lines, so
  // both end here with the same message.
  if (state.HelpLineCount == 0) {
    Refuse(state, p.help_file + " Not Found!");
    return false;
  }
  // This handle serves the whole run, unlike the one an auxiliary file gets; 0 or less means the
  // open failed.
  state.help_channel = util::OpenRead(lib, kShareMode, p.help_file);
  if (state.help_channel <= 0) {
    Refuse(state, p.help_file + " Not Found!");
    return false;
  }

  util::ClearScreen(lib, kPlainAttr);
  WriteLegend(state);
  state.PageLines = EmptyPage();

  // A first topic that is not there is reported, and CONTENTS shown in its place.
  if (!ShowTopic(state)) {
    // This path looks CONTENTS up directly, so it also pushes the history entry itself. Without
    // CONTENTS the empty page is shown, nothing is pushed, and the start still succeeds.
    state.RequestedTopic = "CONTENTS";
    std::optional<TopicPage> contents = LookUpRequestedTopic(state);
    if (contents) {
      PresentPage(state, std::move(*contents));
      HistoryPush(state);
    } else {
      ShowEmptyPage(state);
    }
  }
  return true;
}

}  // namespace help
