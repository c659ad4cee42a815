// The line rules of the PPL syntax check.
#include "editor/syntax_rules.h"

#include <array>
#include <cstdlib>

#include "util/text/text_trim.h"

namespace editor {
namespace {

// Applies a fixed set of text tests to one source line and collects what they report, each finding
// with a 1-based column. CheckSyntaxLine is the way in: it settles empty, comment and
// one-character lines itself, then runs the Check functions, which append to one vector, so
// findings are ordered by rule and not by column. CarryOpenFlag runs last and reports nothing; it
// only updates the caller's flag for the lines that follow.
constexpr std::array<std::string_view, 11> kTwoCharOperators = {
    "!=", "<>", "><", "=<", "<=", "&&", "||", "==", "**", "=>", ">="};
constexpr std::string_view kOneCharOperators = "&|!=-*^/%+<>";
constexpr std::array<std::string_view, 5> kBareConditionals = {"FOR", "IF", "ELSEIF", "DO WHILE",
                                                               "WHILE"};

bool Holds(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

int32_t Column(std::size_t index) { return static_cast<int32_t>(index + 1); }

// Both tests run, and the last character of each two-character operator is itself a one-character
// operator. "A >=" has length 4 and so gives two findings, at columns 3 and 4.
void CheckOperatorAtEnd(std::string_view line, std::vector<SyntaxFinding>& out) {
  const auto length = static_cast<int32_t>(line.size());
  if (line.size() >= 2) {
    const std::string_view last_two = line.substr(line.size() - 2);
    for (const auto op : kTwoCharOperators) {
      if (last_two == op) {
        out.push_back({length - 1, "Can't end line with operator."});
        break;
      }
    }
  }
  if (kOneCharOperators.find(line.back()) != std::string_view::npos) {
    out.push_back({length, "Can't end line with operator."});
  }
}

// A word counts as bare only when it is the whole trimmed line, yet the column is the untrimmed
// length: "  IF " reports column 5.
void CheckMissingParts(std::string_view line, std::vector<SyntaxFinding>& out) {
  const std::string trimmed = util::TrimText(line);
  const auto length = static_cast<int32_t>(line.size());
  for (const auto word : kBareConditionals) {
    if (trimmed == word) {
      out.push_back({length, "Conditional Expression missing."});
      return;
    }
  }
  if (trimmed == "GOSUB" || trimmed == "CALL") out.push_back({length, "Label missing."});
}

void CheckLabelIndent(std::string_view line, std::vector<SyntaxFinding>& out) {
  if (line.front() != ' ') return;
  const auto first = line.find_first_not_of(' ');
  if (first != std::string_view::npos && line[first] == ':') {
    // Only blanks precede the label's colon, so the first colon in the line is the right one: "
    // :TOP" gives column 3.
    out.push_back({Column(line.find(':')), "Label must be Left Justified."});
  }
}

void CheckCommentOnCall(std::string_view line, std::vector<SyntaxFinding>& out) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos || line.substr(first, 5) != "CALL ") return;
  // c is the 1-based column of the line's first "C"; the name starts at c + 5.
  const auto c = Column(line.find('C'));
  const std::string right_trimmed = util::TrimRight(line);
  // In "  CALL FOO" c is 3 and the name starts at column 8, so a trimmed length of 8 or less
  // leaves at most one character there and the line passes. The return also keeps the substr below
  // within the line.
  if (static_cast<int32_t>(right_trimmed.size()) <= c + 5) return;
  const std::string_view rest = line.substr(static_cast<std::size_t>(c + 4));
  if (rest.find_first_of(";'*") == std::string_view::npos) return;
  int32_t column = c + 5;
  // Marks are tried in this order, not by position: in "  CALL FOO 'A;B" the semicolon wins and
  // the column is 14, not 12.
  for (const char mark : {';', '\'', '*'}) {
    const auto at = line.find(mark);
    if (at != std::string_view::npos) {
      column = Column(at);
      break;
    }
  }
  out.push_back({column, "Translation Warning, Comment on CALL Line."});
}

void CheckCounts(std::string_view line, std::vector<SyntaxFinding>& out) {
  if (line.size() > 2048) {
    out.push_back({static_cast<int32_t>(line.size()), "Line Length exceeds compiler parameters."});
  }
  if (const auto at = line.find(",,"); at != std::string_view::npos) {
    out.push_back({Column(at), "Possible Parameter Mismatch."});
  }
  std::size_t quotes = 0;
  for (const char ch : line) quotes += ch == '"' ? 1 : 0;
  if (quotes % 2 == 1) out.push_back({Column(line.rfind('"')), "Quotation Count Mismatch."});

  bool any_bracket = false;
  // One sum serves the three bracket kinds. "F((A)" ends at 1 and appends " 1"; "A))" ends at -2
  // and appends "-2".
  int32_t balance = 0;
  for (const char ch : line) {
    if (ch == '(' || ch == '[' || ch == '{') {
      ++balance;
      any_bracket = true;
    } else if (ch == ')' || ch == ']' || ch == '}') {
      --balance;
      any_bracket = true;
    }
  }
  if (any_bracket && balance != 0) {
    // The sign is a blank for a positive balance, as a number is printed.
    const std::string number =
        (balance > 0 ? " " : "-") + std::to_string(std::abs(balance));
    out.push_back({static_cast<int32_t>(line.size()), "[]{}() Count Mismatch." + number});
  }
}

// The opening words carry a trailing blank, so a line that ends in END WHILE reaches the closing
// branch.
void CarryOpenFlag(std::string_view line, OpenBlockFlag& flag) {
  if (Holds(line, "FOR ") || (Holds(line, "IF ") && Holds(line, "THEN ")) ||
      Holds(line, "WHILE ")) {
    flag.open = true;
  } else if (Holds(line, "NEXT") || Holds(line, "END IF") || Holds(line, "END WHILE")) {
    flag.open = false;
  }
}

}  // namespace

std::vector<SyntaxFinding> CheckSyntaxLine(std::string_view line, OpenBlockFlag& flag) {
  std::vector<SyntaxFinding> findings;
  if (line.empty()) return findings;
  if (line.front() == ';' || line.front() == '\'') {
    if (util::TrimText(line) == ";$INCLUDE:") {
      findings.push_back({1, "File Spec missing after Include statement."});
    }
    return findings;
  }
  // Past this block the line has at least two characters; the rules call front() and back()
  // without testing for an empty line.
  if (line.size() == 1) {
    if (line != "*") findings.push_back({1, "Label or Comment not recognized"});
    return findings;
  }
  CheckOperatorAtEnd(line, findings);
  CheckMissingParts(line, findings);
  CheckLabelIndent(line, findings);
  CheckCommentOnCall(line, findings);
  CheckCounts(line, findings);
  CarryOpenFlag(line, flag);
  return findings;
}

}  // namespace editor
