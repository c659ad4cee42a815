// The line rules of the PPL syntax check: each looks at one upper-cased line's text, and one flag
// carries over from line to line to notice a loop or IF block that is never closed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct SyntaxFinding {
  int32_t column = 0;
  std::string message;
  bool operator==(const SyntaxFinding&) const = default;
};

// "OPEN" in the check's own words: a FOR, IF ... THEN or WHILE line was seen and no NEXT, END IF
// or END WHILE line since. One value, not a count.
struct OpenBlockFlag {
  bool open = false;
};

inline constexpr std::string_view kBlankFirstLineMessage = "Can not have a Blank First Line.";
inline constexpr std::string_view kMissingCloseMessage =
    "Missing (Next, End If, or End While) Statement.";

// The findings of one line that is not blank. The line is upper-cased and untrimmed: trailing
// blanks take part in the end-of-line rules and in the length. Comment lines and one-character
// lines run their own single rule and leave the flag alone.
std::vector<SyntaxFinding> CheckSyntaxLine(std::string_view line, OpenBlockFlag& flag);

}  // namespace editor
