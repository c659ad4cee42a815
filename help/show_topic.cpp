// Topic requests: the same-topic test on row 1, the lookup, the page shown and pushed.
#include "help/show_topic.h"

#include "help/help_state.h"
#include "help/history.h"
#include "help/indexed_file.h"
#include "help/page_render.h"
#include "help/screen_cells.h"
#include "util/input/delays.h"
#include "util/input/tunes.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"

namespace help {

namespace {

// Answers a request for the topic named in RequestedTopic. ShowTopic first checks whether that
// topic is already in the title on screen, then looks it up through the line indexes, puts the
// page in the state and draws it. Pages reached by a step back are not pushed on the history
// again; a failed lookup shows a message for a moment and leaves the old page.
constexpr int16_t kMessageAttr = 0x0C;
constexpr int16_t kMessageColumn = 32;
constexpr size_t kTitleTestColumns = 60;

// The topic already stands in the title of row 1 (names of three characters or fewer never do).
bool OnShowAtTop(HelpState& state) {
  // Row 1 holds the title only while the page is at its top.
  if (state.TopLine != 1) return false;
  // The cut at 60 leaves out the end mark of the Contents link at column 61, so a page without a
  // title finds no name here.
  const std::string row = RowChars(state, 1).substr(0, kTitleTestColumns);
  // Skips the leading blank and the link's start mark.
  const std::string t = row.size() > 2 ? row.substr(2) : std::string();
  const size_t end = t.find(kLinkEnd);
  if (end == std::string::npos || end <= 3) return false;
  return t.substr(0, end) == state.RequestedTopic;
}

void ReportNotFound(HelpState& state) {
  SaveScreen(state);
  util::PlayTune(state.lib, util::kErrorTone);
  util::PrintAt(state.lib, std::string(79, ' '), kLegendRow, 1, kMessageAttr);
  util::PrintAt(state.lib, "Topic Not Found!", kLegendRow, kMessageColumn, kMessageAttr);
  util::DelaySeconds(state.lib, 1);
  RestoreScreen(state);
}

}  // namespace

std::optional<TopicPage> LookUpRequestedTopic(HelpState& state) {
  IndexedFile help_file(state.lib, state.help_channel, state.HelpLineOffsets);
  const AuxFiles aux = [&state](int n) -> std::unique_ptr<LineSource> {
    return OwnedIndexedFile::Open(state.lib, state.paths.AuxFile(n), state.AuxLineOffsets);
  };
  return PageForTopic(help_file, aux, state.RequestedTopic);
}

void PresentPage(HelpState& state, TopicPage page) {
  state.PageLines = std::move(page.lines);
  state.TopicLineCount = page.TopicLineCount;
  state.TipNumber = page.TipNumber;
  state.TipNumberText = page.TipNumberText;
  state.AuxFileNumber = page.AuxFileNumber;
  // Taken from the screen before RenderPage, which writes this row back below the page.
  state.BottomRow = RowCells(state, kLegendRow);
  state.TopLine = 1;
  RenderPage(state);
  util::SetCursorPos(state.lib, 1, 1);
  util::GetCursorPos(state.lib, state.CursorRow, state.CursorCol);
}

bool ShowTopic(HelpState& state) {
  if (OnShowAtTop(state)) {
    // An ordinary request for the page on show is done without drawing, history entry or tone.
    // After a step back it would seem that nothing happened, so one more step is taken.
    if (!state.ArrivedByBack) return true;
    state.RequestedTopic = "BACK";
    HistoryBack(state);
  }
  std::optional<TopicPage> page = LookUpRequestedTopic(state);
  if (!page) {
    // A failed step back must not leave the next page found unrecorded.
    state.ArrivedByBack = false;
    ReportNotFound(state);
    return false;
  }
  PresentPage(state, std::move(*page));
  if (state.ArrivedByBack) {
    state.ArrivedByBack = false;
  } else {
    HistoryPush(state);
  }
  util::PlayTune(state.lib, util::kSuccessTone);
  return true;
}

}  // namespace help
