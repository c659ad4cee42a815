// Building the lines of a topic's page.
#include "help/page_building.h"

#include "help/help_state.h"

namespace help {

namespace {

// Turns a topic's text into the marked-up lines of a page. PageForTopic looks the topic up and
// passes what it finds to BuildPage, which fills a page of blank lines and lays title, rule and
// text over it; EmptyPage makes the same frame without a topic. Colour marks sit inside the
// strings, so a line can be longer than the columns it fills.
constexpr size_t kTitleNameWidth = 47;
const std::string kBlankLine(79, ' ');

std::string Link(std::string_view text) { return std::string(1, kLinkStart) + std::string(text) + kLinkEnd; }

}  // namespace

std::string MenuText() { return " " + Link("Contents") + "  " + Link("Index") + "  " + Link("Back"); }

std::string TitleLine(std::string_view topic) {
  const std::string white = std::string(1, kColourMark) + "0F";
  const std::string grey = std::string(1, kColourMark) + "07";
  // A name longer than the title's room gets no padding.
  const size_t pad = topic.size() < kTitleNameWidth ? kTitleNameWidth - topic.size() : 0;
  // Blank, start mark, 47 columns of name and padding and the end mark make 50 columns; the colour
  // marks take none. "INDEX" gets 42 blanks.
  return " " + std::string(1, kLinkStart) + white + std::string(topic) + grey + kLinkEnd + std::string(pad, ' ') +
         MenuText();
}

std::string RuleLine() {
  // Grey is set again at the end because a colour carries over to later marked-up lines.
  return std::string(1, kColourMark) + "02" + std::string(80, kDoubleLine) + kColourMark + "07";
}

int32_t PageSize(int32_t topic_line_count) {
  if (topic_line_count < kPageRows) return kPageRows;
  return topic_line_count + kPageRows - topic_line_count % kPageRows;
}

std::vector<std::string> EmptyPage() {
  std::vector<std::string> lines(kPageRows, kBlankLine);
  lines[0] = std::string(50, ' ') + MenuText();
  lines[1] = RuleLine();
  return lines;
}

TopicPage BuildPage(std::string_view topic, const TopicText& text) {
  TopicPage page;
  page.TopicLineCount = static_cast<int32_t>(text.lines.size()) + 2;
  page.TipNumber = text.entry.tip;
  page.TipNumberText = text.entry.tip == 0 ? "0" : text.entry.tip_text;
  page.AuxFileNumber = text.entry.aux;
  page.lines.assign(static_cast<size_t>(PageSize(page.TopicLineCount)), kBlankLine);
  page.lines[0] = TitleLine(topic);
  page.lines[1] = RuleLine();
  // PageSize is greater than the count it is given, so i + 2 stays inside: 30 text lines count as
  // 32, the page has 48, and the last index used is 31.
  for (size_t i = 0; i < text.lines.size(); ++i) page.lines[i + 2] = text.lines[i];
  return page;
}

std::optional<TopicPage> PageForTopic(LineSource& help_file, const AuxFiles& aux_files, std::string_view topic) {
  TopicLookup lookup = LookUpTopic(help_file, aux_files, topic);
  if (!lookup.found()) return std::nullopt;
  return BuildPage(topic, *lookup.topic);
}

}  // namespace help
