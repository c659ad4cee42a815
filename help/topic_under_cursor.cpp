// Turning the cell under the cursor into a topic name.
#include "help/topic_under_cursor.h"

#include "help/help_state.h"
#include "help/history.h"
#include "help/screen_cells.h"
#include "help/topic_lookup.h"
#include "util/screen/cursor.h"
#include "util/text/text_trim.h"

namespace help {

namespace {

// Turns the cursor position into the next requested topic. TopicUnderCursor fetches the cursor and
// its screen row, NameAt cuts out the link or word there, and Clean drops the marks, trims and
// upper-cases, which is the form LookUpTopic compares with. The outcome goes into RequestedTopic,
// on which HistoryBack then acts.
bool IsMark(char c) { return c == kLinkStart || c == kLinkEnd; }

std::string Clean(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (!IsMark(c)) kept += c;
  return UpperAscii(util::TrimText(kept));
}

}  // namespace

std::string NameAt(std::string_view row, int column) {
  if (column < 1 || static_cast<size_t>(column) > row.size()) return {};
  const size_t at = static_cast<size_t>(column - 1);
  // Inside a link: a link start at or before the cursor with no link end between it and the
  // cursor.
  const size_t start = row.rfind(kLinkStart, at);
  if (start != std::string_view::npos) {
    // The search stops short of the cursor cell, so a cursor on the closing mark still names its
    // link.
    const size_t end_before = row.substr(start, at - start).find(kLinkEnd);
    if (end_before == std::string_view::npos) {
      const size_t end = row.find(kLinkEnd, start);
      return Clean(row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    }
  }
  if (row[at] == ' ' || IsMark(row[at])) return {};
  // The cell itself is no separator here, so the hit lies before it. In "SEE HELP" at column 6 the
  // blank is at offset 3, the word starts at 4 and runs to the row's end: HELP.
  const size_t word_start = row.find_last_of(std::string_view(" \x10\x11", 3), at);
  const size_t word_end = row.find_first_of(std::string_view(" \x10\x11", 3), at);
  const size_t from = word_start == std::string_view::npos ? 0 : word_start + 1;
  return Clean(row.substr(from, word_end == std::string_view::npos ? std::string_view::npos : word_end - from));
}

void TopicUnderCursor(HelpState& state) {
  int16_t row = 1, col = 1;
  util::GetCursorPos(state.lib, row, col);
  const std::string word = NameAt(RowChars(state, row), col);
  if (word.empty()) {
    state.RequestedTopic = "NOTHING";
  } else if (word == state.RequestedTopic) {
    // The name is already the requested one, so HistoryBack is not called either.
    return;
  } else {
    // A tip field of "12" and two blanks makes HINT12.
    state.RequestedTopic = word == "HINTS" ? "HINT" + util::TrimText(state.TipNumberText) : word;
  }
  HistoryBack(state);
}

}  // namespace help
