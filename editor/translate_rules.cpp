// The translator's line rewrite.
#include "editor/translate_rules.h"

#include "common/subroutine_lines.h"
#include "util/text/text_trim.h"

namespace editor {
namespace {

std::string_view DropTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// "CALL name" with the name and what follows it; nullopt-like empty result when the line is no
// call the rewrite takes: the call must open the trimmed line and the line must hold no ".".
bool IsTranslatedCall(std::string_view line, std::size_t& before_c) {
  if (line.find("CALL ") == std::string_view::npos) return false;
  const std::string trimmed = util::TrimText(line);
  if (trimmed.rfind("CALL ", 0) != 0 || line.find('.') != std::string_view::npos) return false;
  before_c = line.find('C');
  return DropTrailingBlanks(line).size() > before_c + 5;
}

std::string GosubLine(std::string_view line, std::size_t before_c) {
  std::string_view rest = DropTrailingBlanks(line.substr(before_c + 5));
  const auto name_start = rest.find_first_not_of(' ');
  rest.remove_prefix(name_start);
  const auto name_end = std::min(rest.find(' '), rest.size());
  const std::string_view name = rest.substr(0, name_end);
  return std::string(before_c, ' ') + "GOSUB " + SubroutineLabel(name) +
         std::string(rest.substr(name_end));
}

}  // namespace

std::string SubroutineLabel(std::string_view name) {
  return common::SubroutineNameOf(name) + "_SUB";
}

std::string TranslateLine(std::string_view line, std::string_view label_name) {
  if (line.size() <= 4) return std::string(line);
  if (common::StartsSubroutine(line)) {
    const std::string name = label_name.empty()
                                 ? common::NameOfSubroutineLine(line).name
                                 : std::string(label_name);
    if (!name.empty()) return ":" + SubroutineLabel(name);
    return std::string(line);
  }
  if (common::EndsSubroutine(line)) return "RETURN";
  if (std::size_t before_c = 0; IsTranslatedCall(line, before_c)) return GosubLine(line, before_c);
  return std::string(line);
}

}  // namespace editor
