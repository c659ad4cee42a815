// Cursor moves over the page on show.
#include "help/cursor_moves.h"

#include <algorithm>
#include <functional>

#include "help/help_state.h"
#include "help/page_render.h"
#include "help/screen_cells.h"
#include "util/input/tunes.h"
#include "util/screen/cursor.h"

namespace help {

namespace {

constexpr char kBlank = ' ';

struct Cell {
  int16_t row, col;
};

Cell Cursor(HelpState& state) {
  Cell c{};
  util::GetCursorPos(state.lib, c.row, c.col);
  return c;
}

void Put(HelpState& state, int16_t row, int16_t col) { util::SetCursorPos(state.lib, row, col); }

char CharUnderCursor(HelpState& state) {
  const Cell c = Cursor(state);
  return static_cast<char>(ReadScreenChar(state.lib, state.display, c.row, c.col));
}

void ErrorCue(HelpState& state) { util::PlayTune(state.lib, util::kErrorTone); }

void ScrollTo(HelpState& state, int32_t top_line) {
  state.TopLine = top_line;
  RenderPage(state);
}

bool LineHolds(const std::string& line, char c) { return line.find(c) != std::string::npos; }

// The first page line from `from` to L (1-based) that holds the character; L when none does.
int32_t FirstLineHolding(const HelpState& state, int32_t from, char c) {
  const int32_t last = LastTopLine(state);
  for (int32_t k = std::max<int32_t>(from, 1); k <= last; ++k)
    if (LineHolds(state.PageLines[static_cast<size_t>(k - 1)], c)) return k;
  return last;
}

// One cell on, in reading order. At the bottom-right cell the page moves on to the first line
// after the one on row 24 that holds the wanted character, or, on the last screen, back to the
// top (from_top gives the top line for that wrap).
void Advance(HelpState& state, char wanted, const std::function<int32_t()>& from_top) {
  const Cell c = Cursor(state);
  if (c.col < kScreenColumns) {
    Put(state, c.row, static_cast<int16_t>(c.col + 1));
    return;
  }
  if (c.row < kPageRows) {
    Put(state, static_cast<int16_t>(c.row + 1), 1);
    return;
  }
  const int32_t k = c.row + state.TopLine - 1;
  if (k < state.TopicLineCount && state.TopLine < LastTopLine(state)) {
    ScrollTo(state, FirstLineHolding(state, k + 1, wanted));
  } else {
    ScrollTo(state, from_top());
  }
  Put(state, 1, 1);
}

// How many cells a search may pass before it has seen every cell of the page at least twice:
// a search that gets this far finds nothing.
int64_t SearchBudget(const HelpState& state) {
  return 2 * (static_cast<int64_t>(state.PageLines.size()) + kPageRows) * kScreenColumns;
}

}  // namespace

bool StepLeft(HelpState& state) {
  const Cell c = Cursor(state);
  if (c.col > 1) {
    Put(state, c.row, static_cast<int16_t>(c.col - 1));
  } else if (c.row > 1) {
    Put(state, static_cast<int16_t>(c.row - 1), kScreenColumns);
  } else if (state.TopLine > 1) {
    ScrollTo(state, state.TopLine - 1);
    Put(state, 1, kScreenColumns);
  } else {
    ErrorCue(state);
    return false;
  }
  return true;
}

bool StepRight(HelpState& state) {
  const Cell c = Cursor(state);
  if (c.col < kScreenColumns) {
    Put(state, c.row, static_cast<int16_t>(c.col + 1));
  } else if (c.row < kPageRows) {
    Put(state, static_cast<int16_t>(c.row + 1), 1);
  } else if (state.TopLine < LastTopLine(state)) {
    ScrollTo(state, state.TopLine + 1);
    Put(state, kPageRows, 1);
  } else {
    Put(state, kPageRows, kScreenColumns);
    ErrorCue(state);
    return false;
  }
  return true;
}

void WordLeft(HelpState& state) {
  util::CursorOff(state.lib);
  bool blank_seen = false, word_seen = false;
  for (;;) {
    const char ch = CharUnderCursor(state);
    if (ch == kBlank) {
      if (blank_seen && word_seen) {
        StepRight(state);
        break;
      }
      blank_seen = true;
    } else if (blank_seen) {
      word_seen = true;
    }
    if (!StepLeft(state)) break;
  }
  util::CursorOn(state.lib);
}

void WordRight(HelpState& state) {
  util::CursorOff(state.lib);
  bool blank_seen = false;
  for (;;) {
    const char ch = CharUnderCursor(state);
    if (ch == kBlank) {
      blank_seen = true;
    } else if (blank_seen) {
      break;
    }
    if (!StepRight(state)) break;
  }
  util::CursorOn(state.lib);
}

void NextLink(HelpState& state) {
  util::CursorOff(state.lib);
  bool mark_seen = false;
  // The title line always holds a link, so a search that wraps to the top ends there.
  const auto top = [] { return int32_t{1}; };
  for (int64_t budget = SearchBudget(state); budget > 0; --budget) {
    Advance(state, kLinkStart, top);
    const char ch = CharUnderCursor(state);
    if (ch == kLinkStart) {
      mark_seen = true;
    } else if (mark_seen) {
      break;
    }
  }
  util::CursorOn(state.lib);
}

void LetterJump(HelpState& state, char letter) {
  state.JumpLetter = letter;
  const bool anywhere = std::any_of(state.PageLines.begin(), state.PageLines.end(),
                                    [&](const std::string& line) { return LineHolds(line, letter); });
  if (!anywhere) {
    ErrorCue(state);
    return;
  }
  util::CursorOff(state.lib);
  const Cell start = Cursor(state);
  const int32_t start_top = state.TopLine;
  const auto top = [&state, letter] { return FirstLineHolding(state, 1, letter); };
  // The run of the letter that the cursor starts in is passed over: a cell counts only after a
  // cell that shows another character.
  bool left = false;
  bool found = false;
  for (int64_t budget = SearchBudget(state); budget > 0 && !found; --budget) {
    const char ch = CharUnderCursor(state);
    if (ch == letter) {
      found = left;
    } else {
      left = true;
    }
    if (!found) Advance(state, letter, top);
  }
  if (!found) {
    // The letter stands only in markup or beyond column 80: nothing shows it.
    if (state.TopLine != start_top) ScrollTo(state, start_top);
    Put(state, start.row, start.col);
    ErrorCue(state);
  }
  util::CursorOn(state.lib);
}

}  // namespace help
