// The topic that the cursor names: the link it stands in, else the word under it.
#pragma once

#include <string>
#include <string_view>

namespace help {

struct HelpState;

// The name for a row of 80 screen characters and a 1-based column: the text of the link whose
// marks enclose the column (a link end beyond the row closes it at the row's end), else the word
// around the column, ending at blanks and link marks; marks removed, trimmed, upper case. Empty
// when the column stands on a blank outside any link.
std::string NameAt(std::string_view row, int column);

// Sets RequestedTopic from the cursor ("NOTHING" for no name, "HINTS" becomes HINT + the tip),
// then lets HistoryBack act on "BACK".
void TopicUnderCursor(HelpState& state);

}  // namespace help
