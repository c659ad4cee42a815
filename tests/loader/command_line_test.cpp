// Command-line switches and the file named on it.
#include <gtest/gtest.h>

#include <set>

#include "loader/command_line.h"

namespace {

// Any of the three switches marks a start by the editor. -M: takes everything after it as the
// entry, even text that looks like a switch, and leaves the line empty. /NP: sets reset and passes
// on what follows, in which /A: is still removed.
TEST(LoaderCommandLine, Switches) {
  struct Case {
    const char* name;
    const char* tail;
    bool editor, remove, reset;
    const char* remove_entry;
    const char* line;
  } cases[] = {
      {"plain name upper-cased and trimmed", "  main.tps\t", false, false, false, "", "MAIN.TPS"},
      {"empty", "", false, false, false, "", ""},
      {"remove ignores the rest", "-M:MAIN.TPS /NP:X", true, true, false, "MAIN.TPS /NP:X", ""},
      {"reset takes the text after it", "/NP:C:\\W\\A.PRJ", true, false, true, "", "C:\\W\\A.PRJ"},
      {"add removes every switch and leading blanks", "/A: /A:x.tps", true, false, false, "", "X.TPS"},
      {"reset then add", "/NP:/A:Y.TPS", true, false, true, "", "Y.TPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto cmd = loader::ParseCommandLine(c.tail);
    EXPECT_EQ(cmd.started_by_editor, c.editor);
    EXPECT_EQ(cmd.remove, c.remove);
    EXPECT_EQ(cmd.reset, c.reset);
    EXPECT_EQ(cmd.remove_entry, c.remove_entry);
    EXPECT_EQ(cmd.line, c.line);
  }
}

TEST(LoaderCommandLine, HelpFilePrefixAnywhere) {
  // The prefix is found behind a drive and directory; two \xFF characters without the blank
  // between them do not count.
  EXPECT_TRUE(loader::HoldsHelpFilePrefix("C:\\ED\\\xFF \xFFHLP"));
  EXPECT_FALSE(loader::HoldsHelpFilePrefix("C:\\ED\\\xFF\xFF"));
}

// Blanks are trimmed before the dot is dropped: " MAIN. " becomes "MAIN." and then "MAIN". A line
// with nothing left, such as "." alone, gives no value.
TEST(LoaderCommandLine, FileLineDropsOneTrailingDot) {
  EXPECT_EQ(loader::FileLine(" MAIN. ").value(), "MAIN");
  EXPECT_EQ(loader::FileLine("MAIN..").value(), "MAIN.");
  EXPECT_FALSE(loader::FileLine(" \t ").has_value());
  EXPECT_FALSE(loader::FileLine(".").has_value());
}

TEST(LoaderCommandLine, ResolvesNamesAndProbesKinds) {
  const std::set<std::string> existing = {"C:\\ED\\MAIN.PRJ", "C:\\ED\\MAIN.TPS", "C:\\ED\\ONLY.TPS",
                                          "C:\\WORK\\MAIN.TPS"};
  // A fixed set of paths answers the existence checks, so no drive is needed.
  const auto exists = [&](const std::string& p) { return existing.count(p) > 0; };
  struct Case {
    const char* line;
    const char* file;
    const char* part;
    const char* kind;
  } cases[] = {
      {"MAIN", "C:\\ED\\MAIN.PRJ", "MAIN.PRJ", "PRJ"},
      {"ONLY", "C:\\ED\\ONLY.TPS", "ONLY.TPS", "TPS"},
      {"C:\\WORK\\MAIN", "C:\\WORK\\MAIN.TPS", "MAIN.TPS", "TPS"},
      {"NEW", "C:\\ED\\NEW", "NEW", ""},
      {"SUB\\A.B.TXT", "C:\\ED\\SUB\\A.B.TXT", "A.B.TXT", "B.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto t = loader::ResolveFileLine("C:\\ED\\", c.line, exists);
    EXPECT_EQ(t.current_file, c.file);
    EXPECT_EQ(t.file_name_part, c.part);
    EXPECT_EQ(t.file_kind, c.kind);
  }
}

}  // namespace
