// The help file and the auxiliary topic files as lines: line 1 a signature that the viewer never
// reads, then one index line per topic (CONTENTS first, the lookup's most common start), the
// line "*" that ends the index, then the text lines of the topics kept in the help file. An
// auxiliary file holds only text lines. Every index line comes before the first text line, so no
// text line can pass for an index line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace help_compiler {

struct HelpTopic {
  std::string name;
  int hint = 0;
  int aux = 0;
  std::vector<std::string> lines;  // code page 437 with the viewer's markup
  std::string where;
};

struct HelpFileImage {
  std::vector<std::string> help_lines;
  std::map<int, std::vector<std::string>> aux_lines;  // by auxiliary file number
};

inline constexpr std::string_view kSignatureLine = "TARNIVO help file";

HelpFileImage LayOutHelpFiles(const std::vector<HelpTopic>& topics);

// Columns 1 to 93: chr(17), name, chr(16), blanks to column 59, then first line (60-68), last
// line (70-78), auxiliary file (80-88) and hint (90-93), each right-aligned.
std::string IndexLine(std::string_view name, long first, long last, int aux, int hint);

}  // namespace help_compiler
