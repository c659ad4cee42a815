// The utility form Tpad: the page on show as plain text, with buttons that append the selection
// or the whole text to the viewer's clipboard, clear it, print, and close the form, which hands
// the clipboard to the paste file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace help {

struct HelpState;

inline constexpr size_t kClipboardCapacity = 32500;

// The page lines without colour markup, each without trailing blanks and ended by CR LF; link
// marks stay. It stops before a line that would take it past 32500 characters. progress is told
// the moved-on progress text at every 20th line.
std::string UnformatTopic(const std::vector<std::string>& page_lines,
                          const std::function<void(const std::string&)>& progress = {});

// Describes Tpad to the forms layer (once per run).
void DescribeUtilityForm(HelpState& state);

// Loads and shows Tpad with the page's text and runs it until it is closed; the screen is then
// the viewer's again (cleared).
void RunUtilityForm(HelpState& state);

}  // namespace help
