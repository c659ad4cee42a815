// ShowTopic: the topic in RequestedTopic looked up and shown from its top, recorded in the
// history; a topic that cannot be found is reported on row 25 for a second and the page on show
// stays as it was.
#pragma once

#include <optional>

#include "help/page_building.h"

namespace help {

struct HelpState;

// The page for RequestedTopic from the open help file and the auxiliary files; no screen.
std::optional<TopicPage> LookUpRequestedTopic(HelpState& state);

// The page made the page on show from its top: drawn, the cursor at (1, 1).
void PresentPage(HelpState& state, TopicPage page);

// True when the topic is on show afterwards (also when it already was), false when not found.
bool ShowTopic(HelpState& state);

}  // namespace help
