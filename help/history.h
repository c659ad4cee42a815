// The topics shown in one run, newest first, in THELP\HHISTORY.DAT, so that BACK steps back
// through them. The file is deleted at every start.
#pragma once

namespace help {

struct HelpState;

// Puts RequestedTopic in front of the history.
void HistoryPush(HelpState& state);
// Only for RequestedTopic "BACK": takes the newest entry as the topic to show (setting
// ArrivedByBack), or "CONTENTS" from an empty history.
void HistoryBack(HelpState& state);

}  // namespace help
