// The translator's line rewrite.
#include <gtest/gtest.h>

#include <string>

#include "editor/translate_rules.h"

namespace {

// Gives the line rewrite one line at a time and compares the result. SUB lines become labels, END
// SUB becomes RETURN and a CALL that starts its line becomes GOSUB; the same _SUB ending and the
// same cut to eight characters on both sides keep label and jump in step. Lines that fit no rule
// come back unchanged.
TEST(TranslateRules, LinesRewrittenByTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    const char* line;
    // Empty means the name is taken from the line itself, so LONGNAME12 gives LONGNAME; a name
    // given here replaces it in the label.
    const char* label_name;
    const char* expected;
  } cases[] = {
      {"subroutine start", "SUB PRINTIT", "", ":PRINTIT_SUB"},
      {"indented start, as the loader divides it", "  SUB PRINTIT", "", ":PRINTIT_SUB"},
      {"long name cut as the loader cuts it", "SUB LONGNAME12", "", ":LONGNAME_SUB"},
      {"renamed duplicate takes its piece's name", "SUB PRINTIT", "PRINTI_", ":PRINTI__SUB"},
      {"subroutine end", "END SUB", "", "RETURN"},
      {"indented end, as the loader divides it", " \tEND SUB", "", "RETURN"},
      {"call", "CALL PRINTIT", "", "GOSUB PRINTIT_SUB"},
      {"indented call keeps its indent", "   CALL PRINTIT", "", "   GOSUB PRINTIT_SUB"},
      {"call of a long name", "CALL LONGNAME12", "", "GOSUB LONGNAME_SUB"},
      {"comment behind the call stays behind the label", "CALL AB ; NOTE", "",
       "GOSUB AB_SUB ; NOTE"},
      {"trailing blanks of a call dropped", "CALL AB   ", "", "GOSUB AB_SUB"},
      {"call holding a dot", "CALL A.B", "", "CALL A.B"},
      {"call behind IF", "IF (X) CALL AB", "", "IF (X) CALL AB"},
      {"call without a name", "CALL     ", "", "CALL     "},
      {"four characters whatever they hold", "SUB ", "", "SUB "},
      {"short line", "END", "", "END"},
      {"lower case is no keyword", "sub printit", "", "sub printit"},
      {"other line", "PRINTLN \"HI\"", "", "PRINTLN \"HI\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editor::TranslateLine(c.line, c.label_name), c.expected);
  }
}

}  // namespace
