// Laying out the index and the text lines of the help files.
#include "help/compiler/help_layout.h"

#include "help/compiler/help_source.h"
#include "help/compiler/markup.h"

namespace help_compiler {
namespace {

constexpr size_t kFirstField = 59;  // 0-based column where the first-line field begins

std::string RightAligned(long value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string IndexLine(std::string_view name, long first, long last, int aux, int hint) {
  std::string line;
  line += kLinkStart;
  line += name;
  line += kLinkEnd;
  if (line.size() < kFirstField) line.resize(kFirstField, ' ');
  line += RightAligned(first, 9) + " " + RightAligned(last, 9) + " " + RightAligned(aux, 9) +
          " " + RightAligned(hint, 4);
  return line;
}

HelpFileImage LayOutHelpFiles(const std::vector<HelpTopic>& topics) {
  std::vector<const HelpTopic*> order;
  for (const HelpTopic& topic : topics) {
    if (UpperAscii(topic.name) == "CONTENTS") order.insert(order.begin(), &topic);
    else order.push_back(&topic);
  }
  HelpFileImage image;
  // Text lines of the help file start after the signature, the index and the "*" line.
  long next_help_line = static_cast<long>(order.size()) + 3;
  std::vector<std::string> help_text;
  image.help_lines.emplace_back(kSignatureLine);
  for (const HelpTopic* topic : order) {
    // A topic of no lines still gets one, since a first or last line of 0 means "not found".
    std::vector<std::string> lines = topic->lines;
    if (lines.empty()) lines.emplace_back();
    std::vector<std::string>& target = topic->aux == 0 ? help_text : image.aux_lines[topic->aux];
    const long first = topic->aux == 0 ? next_help_line + static_cast<long>(help_text.size())
                                       : static_cast<long>(target.size()) + 1;
    const long last = first + static_cast<long>(lines.size()) - 1;
    target.insert(target.end(), lines.begin(), lines.end());
    image.help_lines.push_back(IndexLine(topic->name, first, last, topic->aux, topic->hint));
  }
  image.help_lines.emplace_back("*");
  image.help_lines.insert(image.help_lines.end(), help_text.begin(), help_text.end());
  return image;
}

}  // namespace help_compiler
