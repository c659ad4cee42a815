// The page of a topic: its title line with the Contents, Index and Back links, the green double
// rule, the text lines and blank lines up to a whole number of screens of 24 lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/line_source.h"
#include "help/topic_lookup.h"

namespace help {

struct TopicPage {
  std::vector<std::string> lines;  // element 0 is page line 1
  int32_t TopicLineCount = 0;      // text lines + 2
  int32_t TipNumber = 0;
  std::string TipNumberText = "0";
  int32_t AuxFileNumber = 0;
};

// The 28 characters of links at the right of every title line.
std::string MenuText();
// The title line: the topic in white between link marks, padded to put MenuText at column 51.
std::string TitleLine(std::string_view topic);
std::string RuleLine();
// 24 lines below 24, else the next multiple of 24 above topic_line_count (24 gives 48).
int32_t PageSize(int32_t topic_line_count);
// The page shown before any topic: the links, the rule, blank lines.
std::vector<std::string> EmptyPage();

TopicPage BuildPage(std::string_view topic, const TopicText& text);

// Lookup and page building in one: the page that the viewer shows for the topic (upper case, as
// the viewer asks for it), or nullopt when it would report "Topic Not Found!".
std::optional<TopicPage> PageForTopic(LineSource& help_file, const AuxFiles& aux_files,
                                      std::string_view topic);

}  // namespace help
