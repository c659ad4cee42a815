// Parsing the help source files into topics.
#include "help/compiler/help_source.h"

#include <charconv>

#include "help/compiler/text_lines.h"

namespace help_compiler {
namespace {

// Parses source text line by line into topics appended to a SourceSet, so several files can share
// one set. Each header line closes the topic before it and goes to ParseHeader, which splits it at
// the bars and checks its numbers. The lines that follow belong to the last topic in the set until
// the next header or the end of the text. A bad header becomes an error in the set, and parsing
// goes on at the next header.
constexpr int kMaxHint = 9999;
constexpr int kMaxAux = 9;

// Returns at least one part, even for empty text, so parts[0] in ParseHeader exists. "a||b" gives
// "a", "" and "b".
std::vector<std::string> SplitOn(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The number must fill the whole text: "12x" fails, and so does "+5", since from_chars takes no
// plus sign. A number out of range fails too, but may already have been stored in value.
bool ParseNumber(std::string_view text, int max, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 0 && value <= max;
}

void DropBlankEnds(std::vector<std::string>& lines) {
  while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
  size_t first = 0;
  while (first < lines.size() && TrimBlanks(lines[first]).empty()) ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
}

// The header after "@@": names, then options. False with a message on a bad header.
bool ParseHeader(std::string_view header, SourceKind kind, SourceTopic& topic,
                 std::string& error) {
  const std::vector<std::string> parts = SplitOn(header, '|');
  const std::string names = TrimBlanks(parts[0]);
  if (names.empty()) {
    error = "a header names no topic";
    return false;
  }
  if (kind == SourceKind::kTopics) {
    topic.names.push_back(names);
  } else {
    for (const std::string& name : SplitOn(names, ' ')) {
      // Two blanks in a row give an empty part, which is no name. The trimmed text is not empty,
      // so at least one name remains, and CompileTopic counts on that.
      if (!name.empty()) topic.names.push_back(name);
    }
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string option = TrimBlanks(parts[i]);
    const size_t blank = option.find(' ');
    const std::string key = option.substr(0, blank);
    // "hint 12" splits into the key "hint" and the value "12". A key on its own gets an empty
    // value, which ParseNumber refuses.
    const std::string value =
        blank == std::string::npos ? "" : TrimBlanks(std::string_view(option).substr(blank));
    if (key == "hint") {
      if (!ParseNumber(value, kMaxHint, topic.hint)) {
        error = "hint wants a number from 0 to " + std::to_string(kMaxHint);
        return false;
      }
    } else if (key == "aux") {
      if (!ParseNumber(value, kMaxAux, topic.aux)) {
        error = "aux wants a number from 0 to " + std::to_string(kMaxAux);
        return false;
      }
    } else {
      // An empty option, as after a trailing bar, ends up here as well.
      error = "unknown header option \"" + key + "\" (hint or aux)";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Only spaces count as blanks; a tab stays.
std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

void ParseHelpSource(std::string_view text, std::string_view file_name, SourceKind kind,
                     SourceSet& set) {
  int line_number = 0;
  bool in_topic = false;
  bool skipping = false;  // after a bad header, up to the next one
  auto close_topic = [&] {
    if (in_topic) DropBlankEnds(set.topics.back().lines);
    in_topic = false;
  };
  for (const std::string& line : SplitTextLines(text)) {
    ++line_number;
    const std::string where = std::string(file_name) + ":" + std::to_string(line_number);
    // Dropped after the line was counted, so positions in messages still match the file.
    if (line.starts_with("@#")) continue;
    if (line.starts_with("@@")) {
      close_topic();
      SourceTopic topic;
      topic.where = where;
      std::string error;
      if (!ParseHeader(std::string_view(line).substr(2), kind, topic, error)) {
        set.errors.push_back(where + ": " + error);
        // The body of a bad header is passed over silently, giving one error instead of one for
        // each line.
        skipping = true;
        continue;
      }
      set.topics.push_back(std::move(topic));
      in_topic = true;
      skipping = false;
      continue;
    }
    if (!in_topic) {
      if (!skipping && !TrimBlanks(line).empty()) {
        set.errors.push_back(where + ": text before the first topic header (@@ NAME)");
      }
      continue;
    }
    std::string kept = line;
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    set.topics.back().lines.push_back(std::move(kept));
  }
  close_topic();
}

}  // namespace help_compiler
