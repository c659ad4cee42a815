// The syntax check over an item file on a headless machine.
#include <gtest/gtest.h>

#include <string>

#include "editor/syntax_check_run.h"
#include "platform/machine/machine.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_dir.h"
#include "util/lib/library.h"

namespace {

// Checks a whole item file from disk to report text. The fixture writes the given bytes into a
// temporary directory that serves the headless machine, then has the checker read them back by DOS
// path, so line splitting, row counting and the findings are tested together.
class SyntaxCheckRun : public ::testing::Test {
 protected:
  SyntaxCheckRun() : machine(testing_support::TestProfile(dir.path())), lib(machine) {}

  editor::SyntaxCheckResult Check(const std::string& bytes, int* ticks = nullptr) {
    dir.Write("ED/TEMP/ITEM.SUB", bytes);
    return editor::CheckItemFile(lib, 64, "C:\\ED\\TEMP\\ITEM.SUB", "ITEM", [ticks] {
      if (ticks) ++*ticks;
    });
  }

  // Members are built in this order: the directory must exist before the machine's profile takes
  // its path, and the machine before the library that is built on it.
  testing_support::TempDir dir;
  platform::Machine machine;
  util::Library lib;
};

TEST_F(SyntaxCheckRun, ItemPathOfEachEntryKind) {
  EXPECT_EQ(editor::SyntaxItemPath("C:\\ED\\TEMP", "NOTES.TXT"), "C:\\ED\\TEMP\\NOTES.TXT");
  EXPECT_EQ(editor::SyntaxItemPath("C:\\ED\\TEMP", "MAIN.TPS"), "C:\\ED\\TEMP\\MAIN.MOD");
  EXPECT_EQ(editor::SyntaxItemPath("C:\\ED\\TEMP", "PRINTIT"), "C:\\ED\\TEMP\\PRINTIT.SUB");
}

TEST_F(SyntaxCheckRun, BlankFirstLineAndUnclosedLoopAtTheEnd) {
  // Row 3 is blank too, but only a blank first line counts. The open FOR is reported at row 5, one
  // past the four lines.
  const auto result = Check("  \r\nfor i = 1 to 10\r\n\r\nprint i +\r\n");
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.findings, 3);
  EXPECT_EQ(result.report,
            "ITEM  File Size: 34\r\n"
            "Row: 1  Approx. Col: 1 [ Can not have a Blank First Line. ]\r\n"
            "Row: 4  Approx. Col: 9 [ Can't end line with operator. ]\r\n"
            "Row: 5  Approx. Col: 9 [ Missing (Next, End If, or End While) Statement. ]\r\n");
}

// Every line end counts and an unterminated last line is a line: its finding is reported.
TEST_F(SyntaxCheckRun, LineEndRuleReadsAnUnterminatedLastLine) {
  const auto result = Check("A = 1\nB = 2\rC = (3");
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.findings, 1);
  EXPECT_NE(result.report.find("Row: 3  Approx. Col: 6 [ []{}() Count Mismatch. 1 ]"),
            std::string::npos);
}

TEST_F(SyntaxCheckRun, CleanItemHasNoReport) {
  int ticks = 0;
  std::string text;
  for (int i = 0; i < 25; ++i) text += "PRINTLN \"OK\"\r\n";
  const auto result = Check(text, &ticks);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.findings, 0);
  EXPECT_EQ(result.report, "");
  // 25 lines bring two ticks, so the callback comes per group of lines and not per line.
  EXPECT_EQ(ticks, 2);
}

TEST_F(SyntaxCheckRun, MissingOrEmptyFileIsNotOpened) {
  EXPECT_FALSE(editor::CheckItemFile(lib, 64, "C:\\ED\\TEMP\\NONE.SUB", "NONE", {}).opened);
  EXPECT_FALSE(Check("").opened);
}

}  // namespace
