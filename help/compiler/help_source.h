// The help source format that writers edit. A topic starts with a header line
//   @@ NAME | hint N | aux N
// (hint and aux optional) and holds the lines up to the next header; "@#" starts a comment line.
// In word files a header may name several words, separated by blanks, that share one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help_compiler {

struct SourceTopic {
  std::vector<std::string> names;  // one for a topic file's topic
  int hint = 0;                    // the topic's hint number (F6 shows HINT<n>)
  int aux = 0;                     // 0: the text stays in the help file; n: in HAUX.00n
  std::vector<std::string> lines;  // UTF-8 with markup, blank lines at both ends dropped
  std::string where;               // "file:line" of the header
};

struct SourceSet {
  std::vector<SourceTopic> topics;
  std::vector<std::string> errors;
};

enum class SourceKind { kTopics, kWordTexts };

void ParseHelpSource(std::string_view text, std::string_view file_name, SourceKind kind,
                     SourceSet& set);

// ASCII upper case: how the viewer compares topic names.
std::string UpperAscii(std::string_view text);
std::string TrimBlanks(std::string_view text);

}  // namespace help_compiler
