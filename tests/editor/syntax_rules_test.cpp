// The syntax check's line rules, its carried flag and its bounded report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/syntax_report.h"
#include "editor/syntax_rules.h"

namespace {

using editor::CheckSyntaxLine;
using editor::OpenBlockFlag;
using editor::SyntaxFinding;

// Feeds single lines to the syntax rules and many records to the report, without a machine or a
// file. A rule check returns its findings as column and message and updates the open-block flag
// that the caller passes in, so a caller must keep one flag for a whole item to notice an unclosed
// block. The report adds row numbers, writes a header and stays within a fixed capacity.
TEST(SyntaxRules, EachRuleFiresOnItsLineAndNotOnItsNeighbour) {
  struct Case {
    const char* name;
    std::string line;
    // Columns count from 1. In "PRINT A))" the closing brackets outnumber the opening ones by two,
    // which gives -2 at column 9, the end of the line. "A <=" gives two findings, one for <=
    // starting at column 3 and one for = at column 4.
    std::vector<SyntaxFinding> expected;
  } cases[] = {
      {"plus at the end", "A = B +", {{7, "Can't end line with operator."}}},
      {"operator then blank", "A = B + ", {}},
      {"two-character operator ending in a listed one",
       "A <=",
       {{3, "Can't end line with operator."}, {4, "Can't end line with operator."}}},
      {"two-character operator alone", "A &&", {{3, "Can't end line with operator."}, {4, "Can't end line with operator."}}},
      {"diamond", "IF A <>", {{6, "Can't end line with operator."}, {7, "Can't end line with operator."}}},
      {"bare conditional", "  WHILE", {{7, "Conditional Expression missing."}}},
      {"conditional with expression", "WHILE (A)", {}},
      {"bare DO WHILE", "DO WHILE", {{8, "Conditional Expression missing."}}},
      {"bare GOSUB", "GOSUB", {{5, "Label missing."}}},
      {"GOSUB with label", "GOSUB LOOP", {}},
      {"indented label", "   :LOOP", {{4, "Label must be Left Justified."}}},
      {"left label", ":LOOP", {}},
      {"comment on CALL", "CALL MYSUB ; NOTE", {{12, "Translation Warning, Comment on CALL Line."}}},
      {"star on indented CALL", "  CALL A*B", {{9, "Translation Warning, Comment on CALL Line."}}},
      {"plain CALL", "CALL MYSUB", {}},
      {"double comma", "PRINT A,,B", {{8, "Possible Parameter Mismatch."}}},
      {"odd quotes", "PRINT \"A\" + \"B", {{13, "Quotation Count Mismatch."}}},
      {"even quotes", "PRINT \"A\"", {}},
      {"open bracket", "PRINT (A", {{8, "[]{}() Count Mismatch. 1"}}},
      {"two closing", "PRINT A))", {{9, "[]{}() Count Mismatch.-2"}}},
      {"kinds counted together", "PRINT (A]", {}},
      {"include without a name", ";$INCLUDE:", {{1, "File Spec missing after Include statement."}}},
      {"include with a name", ";$INCLUDE:X.PPS", {}},
      {"comment with a bracket", "; NOTE (", {}},
      {"quote comment ending in operator", "' A +", {}},
      {"one star", "*", {}},
      {"one other character", "X", {{1, "Label or Comment not recognized"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh flag per case keeps a line such as WHILE (A) from affecting the next.
    OpenBlockFlag flag;
    EXPECT_EQ(CheckSyntaxLine(c.line, flag), c.expected);
  }
}

TEST(SyntaxRules, OverlongLineIsReported) {
  OpenBlockFlag flag;
  const std::string line = "A = \"" + std::string(2044, 'X') + "\"";
  // Five characters before the X run, 2044 in it and one closing quote make 2050.
  ASSERT_EQ(line.size(), 2050u);
  EXPECT_EQ(CheckSyntaxLine(line, flag),
            (std::vector<SyntaxFinding>{{2050, "Line Length exceeds compiler parameters."}}));
  OpenBlockFlag other;
  // The cut keeps 2047 characters and the added quote makes 2048, which is still accepted. Without
  // that quote the line would break the quotation rule instead.
  EXPECT_TRUE(CheckSyntaxLine(line.substr(0, 2047) + "\"", other).empty());
}

TEST(SyntaxRules, OpenFlagIsOneValueCarriedFromLineToLine) {
  struct Step {
    const char* line;
    bool open_after;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"FOR opens, NEXT closes", {{"FOR I = 1 TO 10", true}, {"PRINT I", true}, {"NEXT", false}}},
      {"IF with nothing after THEN stays closed", {{"IF (A) THEN", false}}},
      {"IF with a statement after THEN opens", {{"IF (A) THEN B = 1", true}, {"END IF", false}}},
      {"second FOR changes nothing, one NEXT clears",
       {{"FOR I = 1 TO 2", true}, {"FOR J = 1 TO 2", true}, {"NEXT", false}}},
      {"WHILE opens, END WHILE closes", {{"WHILE (A) DO", true}, {"END WHILE", false}}},
      {"a comment leaves the flag", {{"FOR I = 1 TO 2", true}, {"; NEXT", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the step loop, so each line starts from what the one before it left; the
    // findings are not looked at here.
    OpenBlockFlag flag;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.line);
      CheckSyntaxLine(step.line, flag);
      EXPECT_EQ(flag.open, step.open_after);
    }
  }
}

TEST(SyntaxReport, HeaderBeforeTheFirstRecord) {
  editor::SyntaxReport report("MAIN.TPS", 1234);
  // With no record there is no header either, so an empty text is the sign of an item without
  // findings.
  EXPECT_EQ(report.Text(), "");
  report.Add(3, 7, "Can't end line with operator.");
  report.Add(9, 1, "Label or Comment not recognized");
  EXPECT_EQ(report.FindingCount(), 2);
  EXPECT_EQ(report.Text(),
            "MAIN.TPS  File Size: 1234\r\n"
            "Row: 3  Approx. Col: 7 [ Can't end line with operator. ]\r\n"
            "Row: 9  Approx. Col: 1 [ Label or Comment not recognized ]\r\n");
}

TEST(SyntaxReport, StopsWithinTheClipboardAndCountsWhatItLeftOut) {
  editor::SyntaxReport report("BIG", 1);
  const int32_t total = 3000;
  // A record takes 57 to 60 bytes here, so all 3000 would need 178,893 bytes, more than the report
  // may hold.
  for (int32_t row = 1; row <= total; ++row) report.Add(row, 1, "Possible Parameter Mismatch.");
  const std::string text = report.Text();
  EXPECT_EQ(report.FindingCount(), total);
  EXPECT_LE(text.size(), editor::SyntaxReport::kCapacity);

  std::size_t listed = 0;
  for (std::size_t at = text.find("Row: "); at != std::string::npos; at = text.find("Row: ", at + 1)) {
    ++listed;
  }
  // Also keeps the unsigned subtraction total - listed below from wrapping.
  ASSERT_LT(listed, static_cast<std::size_t>(total));
  const std::string last_line = "The report was cut here: " + std::to_string(total - listed) +
                                " more errors are not listed.\r\n";
  // Guards the start position below, which would wrap if the text were shorter than the last line.
  ASSERT_GE(text.size(), last_line.size());
  EXPECT_EQ(text.substr(text.size() - last_line.size()), last_line);
}

}  // namespace
