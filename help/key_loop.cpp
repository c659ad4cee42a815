// One pass: wait for an event, act on a mouse button or a key, keep the cursor.
#include "help/key_loop.h"

#include <algorithm>
#include <optional>

#include "help/cursor_moves.h"
#include "help/help_state.h"
#include "help/history.h"
#include "help/input_events.h"
#include "help/page_render.h"
#include "help/screen_cells.h"
#include "help/show_topic.h"
#include "help/topic_under_cursor.h"
#include "util/input/delays.h"
#include "util/input/tunes.h"
#include "util/screen/cursor.h"
#include "util/screen/screen_output.h"
#include "util/text/text_trim.h"

namespace help {

namespace {

// Drives the help viewer from one input event to the next. Each pass empties the keyboard buffer,
// polls until a look counts as an event and hands it to the mouse or the key handler, which read
// the event words that ReadInputEvent left in the display record. The handlers move the cursor,
// scroll by changing TopLine and drawing again, or put a name in RequestedTopic and show it. Their
// result decides whether the loop goes on, quits, or leaves for the utility form.
constexpr int16_t kEscChar = 27;

enum Scan : int16_t {
  kBackspace = 14, kTab = 15, kEnter = 28,
  kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF10 = 68,
  kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
  kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlHome = 119,
};

// Tests key positions, not characters: the three ranges are the letter rows of a PC keyboard, so
// the character that comes with such a scan code need not be a letter.
bool LetterScan(int16_t scan) {
  return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50);
}

// What a pass ends with.
enum class PassEnd { Next, Quit, UtilityForm };

void ErrorCue(HelpState& state) { util::PlayTune(state.lib, util::kErrorTone); }

int16_t CursorRowNow(HelpState& state) {
  int16_t row = 1, col = 1;
  util::GetCursorPos(state.lib, row, col);
  return row;
}

int16_t CursorColNow(HelpState& state) {
  int16_t row = 1, col = 1;
  util::GetCursorPos(state.lib, row, col);
  return col;
}

// The pointer goes off before anything is drawn, and Pass shows it again once the handler has
// returned. RequestedTopic has to be set before ShowTopic, which both compares it with the title
// on screen and looks it up.
void Request(HelpState& state, std::string topic) {
  MouseHide(state);
  state.RequestedTopic = std::move(topic);
  ShowTopic(state);
}

// Takes top_line unchecked, so callers keep it between 1 and LastTopLine, and place the cursor
// themselves after the drawing.
void ScrollTo(HelpState& state, int32_t top_line) {
  state.TopLine = top_line;
  RenderPage(state);
}

// The attribute read back from the screen under the text cursor decides the topic. Both callers
// hide the pointer first, so that a pointer drawn into that cell cannot change what is read.
void F1Action(HelpState& state) {
  const int16_t row = CursorRowNow(state), col = CursorColNow(state);
  if (ReadScreenAttr(state.lib, state.display, row, col) == kIndexBoxAttr) {
    state.RequestedTopic = "INDEX BOX";
  } else {
    TopicUnderCursor(state);
  }
  ShowTopic(state);
}

void EnterAction(HelpState& state) {
  const int16_t row = CursorRowNow(state), col = CursorColNow(state);
  if (ReadScreenAttr(state.lib, state.display, row, col) == kIndexBoxAttr) {
    const char ch = static_cast<char>(ReadScreenChar(state.lib, state.display, row, col));
    if (ch >= 'A' && ch <= 'Z') {
      // With the cursor on C in the index box, the request becomes "C INDEX".
      state.RequestedTopic = std::string(1, ch) + " INDEX";
      ShowTopic(state);
    } else {
      ErrorCue(state);
    }
    return;
  }
  // The link mark may stand anywhere in the row, not only under the cursor.
  if (RowChars(state, row).find(kLinkStart) == std::string::npos) {
    ErrorCue(state);
    return;
  }
  TopicUnderCursor(state);
  ShowTopic(state);
}

// Saves the screen and clears it for the utility form.
void F2Action(HelpState& state) {
  // Has to come before the clearing; it also hides the pointer and records the cursor position.
  SaveScreen(state);
  util::ClearScreen(state.lib, kPlainAttr);
}

PassEnd MouseAction(HelpState& state) {
  const HelpDisplay& d = state.display;
  const int16_t col = d.EventCode, row = d.EventChar;
  // The right button is looked at first, so it wins when both are down.
  if (d.EventRight != 0) {
    if (row >= 1 && row <= kPageRows) {
      // EnterAction works from the text cursor, so the cursor must reach the clicked cell first.
      util::SetCursorPos(state.lib, row, col);
      MouseHide(state);
      EnterAction(state);
    } else if (row == kLegendRow) {
      MouseHide(state);
      // The legend acts by column: 1 to 28 as F1, 29 to 46 as F2, 47 to 67 as F10, the rest as
      // Esc. A click at column 50 thus asks for "HELP ON HELP". F1 here still uses the text
      // cursor's cell, not the clicked one.
      if (col <= 28) {
        F1Action(state);
      } else if (col <= 46) {
        F2Action(state);
        return PassEnd::UtilityForm;
      } else if (col <= 67) {
        Request(state, "HELP ON HELP");
      } else {
        return PassEnd::Quit;
      }
    }
    return PassEnd::Next;
  }
  if (d.EventLeft != 0 && row >= 1 && row <= kPageRows) util::SetCursorPos(state.lib, row, col);
  return PassEnd::Next;
}

PassEnd KeyAction(HelpState& state) {
  const int16_t scan = state.display.EventCode;
  const int32_t last_top = LastTopLine(state);
  switch (scan) {
    case kHome: util::SetCursorPos(state.lib, CursorRowNow(state), 1); break;
    case kEnd: util::SetCursorPos(state.lib, CursorRowNow(state), kScreenColumns); break;
    case kCtrlHome:
      ScrollTo(state, 1);
      util::SetCursorPos(state.lib, 1, 1);
      break;
    case kCtrlEnd:
      ScrollTo(state, last_top);
      util::SetCursorPos(state.lib, kPageRows, kScreenColumns);
      break;
    case kPgUp: {
      const int16_t row = CursorRowNow(state), col = CursorColNow(state);
      // Steps of 23 keep one line of the old view on the 24 rows: TopLine 30 goes to 7, and 10
      // stops at 1, where the cursor jumps to the first row.
      ScrollTo(state, std::max<int32_t>(1, state.TopLine - 23));
      util::SetCursorPos(state.lib, state.TopLine == 1 ? 1 : row, col);
      break;
    }
    case kPgDn: {
      const int16_t row = CursorRowNow(state), col = CursorColNow(state);
      ScrollTo(state, std::min<int32_t>(last_top, state.TopLine + 23));
      util::SetCursorPos(state.lib, state.TopLine == last_top ? kPageRows : row, col);
      break;
    }
    case kUp: {
      const int16_t row = CursorRowNow(state), col = CursorColNow(state);
      // The cursor moves within the screen first; the page scrolls only from the edge row, and the
      // cue sounds when there is nothing left to scroll. Down mirrors this.
      if (row > 1) {
        util::SetCursorPos(state.lib, static_cast<int16_t>(row - 1), col);
      } else if (state.TopLine > 1) {
        ScrollTo(state, state.TopLine - 1);
        util::SetCursorPos(state.lib, 1, col);
      } else {
        ErrorCue(state);
      }
      break;
    }
    case kDown: {
      const int16_t row = CursorRowNow(state), col = CursorColNow(state);
      if (row < kPageRows) {
        util::SetCursorPos(state.lib, static_cast<int16_t>(row + 1), col);
      } else if (state.TopLine < last_top) {
        ScrollTo(state, state.TopLine + 1);
        util::SetCursorPos(state.lib, kPageRows, col);
      } else {
        ErrorCue(state);
      }
      break;
    }
    case kLeft:
    case kBackspace: StepLeft(state); break;
    case kRight: StepRight(state); break;
    case kCtrlLeft: WordLeft(state); break;
    case kCtrlRight: WordRight(state); break;
    case kTab: NextLink(state); break;
    case kF1:
      MouseHide(state);
      F1Action(state);
      break;
    case kF2:
      F2Action(state);
      return PassEnd::UtilityForm;
    case kF3: Request(state, "CONTENTS"); break;
    case kF4: Request(state, "INDEX"); break;
    case kF5:
      MouseHide(state);
      state.RequestedTopic = "BACK";
      HistoryBack(state);
      ShowTopic(state);
      break;
    // Tip number 7 asks for the topic "HINT7".
    case kF6: Request(state, "HINT" + std::to_string(state.TipNumber)); break;
    case kF10: Request(state, "HELP ON HELP"); break;
    case kEnter:
      MouseHide(state);
      EnterAction(state);
      break;
    default:
      if (LetterScan(scan)) {
        const char ch = static_cast<char>(state.display.EventChar);
        LetterJump(state, ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
      }
      break;
  }
  // Esc is known by its character, so this test comes after the switch, whatever the scan code did
  // there.
  return state.display.EventChar == kEscChar ? PassEnd::Quit : PassEnd::Next;
}

// A look that counts as an event: a key, a right button that has just gone down, or a left
// button that puts the cursor on a new cell of the page.
std::optional<InputEvent> LookForEvent(HelpState& state) {
  const InputEvent event = ReadInputEvent(state);
  const HelpDisplay& d = state.display;
  if (event == InputEvent::Key) return event;
  if (event == InputEvent::None) {
    // Only a look at the mouse that finds its buttons up ends a held press.
    state.right_button_held = false;
    return std::nullopt;
  }
  if (d.EventRight != 0) {
    // One press is one event. Without the flag, a button held on a link would open a topic on
    // every look until it was let go.
    if (state.right_button_held) return std::nullopt;
    state.right_button_held = true;
    return event;
  }
  state.right_button_held = false;
  // The left button only moves the cursor: a button held where it has nothing to move is no
  // event, so the loop goes on waiting instead of spinning.
  if (d.EventChar < 1 || d.EventChar > kPageRows) return std::nullopt;
  // With the cursor at row 5, column 10, a button held there gives nothing; dragged to column 11
  // it gives one event.
  if (d.EventChar == CursorRowNow(state) && d.EventCode == CursorColNow(state)) return std::nullopt;
  return event;
}

PassEnd Pass(HelpState& state) {
  // Keys typed while the last action was still running are dropped here.
  FlushKeyboard(state);
  std::optional<InputEvent> event;
  while (!(event = LookForEvent(state))) util::ReleaseTimeSlice(state.lib);
  const PassEnd end = *event == InputEvent::MouseButton ? MouseAction(state) : KeyAction(state);
  // Leaves before the cursor is read: SaveScreen has already stored its place, and reading it now
  // would overwrite that with the position on the cleared screen. The pointer also stays hidden.
  if (end == PassEnd::UtilityForm) return end;
  util::GetCursorPos(state.lib, state.CursorRow, state.CursorCol);
  util::CursorOn(state.lib);
  MouseShow(state);
  return end;
}

}  // namespace

LoopExit HelpKeyLoop(HelpState& state) {
  util::CursorOn(state.lib);
  MouseHide(state);
  // MouseSetPos takes its row and column from the event words, so they are borrowed here to send
  // the pointer to the top left cell.
  state.display.EventChar = 1;
  state.display.EventCode = 1;
  MouseSetPos(state);
  MouseShow(state);
  for (;;) {
    const PassEnd end = Pass(state);
    if (end == PassEnd::Quit) return LoopExit::Quit;
    if (end == PassEnd::UtilityForm) return LoopExit::UtilityForm;
  }
}

// The top line that puts the last page line on row 24: a page of 48 lines gives 25. Built pages
// have at least 24 lines, so the result is then 1 or more.
int32_t LastTopLine(const HelpState& state) { return static_cast<int32_t>(state.PageLines.size()) - 23; }

}  // namespace help
