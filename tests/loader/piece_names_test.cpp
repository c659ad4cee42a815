// Subroutine names, safe piece names, converted and new module names.
#include <gtest/gtest.h>

#include <set>

#include "loader/piece_names.h"

namespace {

// The written name runs from the character after "SUB " to the next blank, and the piece name is
// its first eight characters. In "SUB  Two" the second blank ends the name at once, so both are
// empty; "SUB Do(INT x)" stops at "Do(INT".
TEST(PieceNames, NameOfSubroutineLine) {
  struct Case {
    const char* line;
    const char* as_written;
    const char* name;
  } cases[] = {
      {"SUB Alpha", "Alpha", "Alpha"},
      {"  SUB Abcdefghij(x)", "Abcdefghij(x)", "Abcdefgh"},
      {"SUB  Two", "", ""},
      {"SUB Do(INT x)", "Do(INT", "Do(INT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto name = loader::NameOfSubroutineLine(c.line);
    EXPECT_EQ(name.as_written, c.as_written);
    EXPECT_EQ(name.name, c.name);
  }
}

TEST(PieceNames, SafePieceBases) {
  // CONSOLE passes because a device name counts only as the whole base, not as its beginning.
  for (const char* good : {"A", "Abc_1", "DO(INT", "~X", "CONSOLE"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(loader::IsSafePieceBase(good));
  }
  // Refused are empty names, path characters, wildcards, dots, control characters, device names in
  // either case and names over eight characters.
  for (const char* bad : {"", "..", "A\\B", "A/B", "C:", "A*", "A?", "A.B", "con", "LPT1", "NUL",
                          "ABCDEFGHI", "A\x01"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(loader::IsSafePieceBase(bad));
  }
}

// The underscore replaces the last character and is not added, so an eight-character name stays
// within eight.
TEST(PieceNames, RenamedDuplicate) {
  EXPECT_EQ(loader::RenamedDuplicate("Abcdefgh"), "Abcdefg_");
  EXPECT_EQ(loader::RenamedDuplicate("A"), "_");
}

// The extension starts at the first dot of the file name, so A.B.C becomes A.TPS, and dots in
// directory names do not count.
TEST(PieceNames, ConvertedNameChangesOnlyTheFileName) {
  EXPECT_EQ(loader::ConvertedModuleName("C:\\ED\\NOTES.DOC"), "C:\\ED\\NOTES.TPS");
  EXPECT_EQ(loader::ConvertedModuleName("C:\\MY.DIR\\NOTES"), "C:\\MY.DIR\\NOTES.TPS");
  EXPECT_EQ(loader::ConvertedModuleName("C:\\ED\\A.B.C"), "C:\\ED\\A.TPS");
  // "/" separates directories as "\" does.
  EXPECT_EQ(loader::ConvertedModuleName("C:\\MY.DIR/NOTES.DOC"), "C:\\MY.DIR/NOTES.TPS");
}

TEST(PieceNames, NewModulePathNeverTakesAnExistingFile) {
  std::set<std::string> existing;
  // The set is captured by reference, so each new value of existing is what the next call sees.
  const auto exists = [&](const std::string& p) { return existing.count(p) > 0; };
  EXPECT_EQ(loader::NewModulePath("C:\\ED\\MAIN", exists).value(), "C:\\ED\\MAIN.TPS");
  EXPECT_EQ(loader::NewModulePath("C:\\ED\\MAIN.TPS", exists).value(), "C:\\ED\\MAIN.TPS");
  existing = {"C:\\ED\\MAIN.TPS"};
  EXPECT_EQ(loader::NewModulePath("C:\\ED\\MAIN", exists).value(), "C:\\ED\\MAI_.TPS");
  existing = {"C:\\ED\\A.TPS"};
  // A one-letter name would shrink to a bare underscore, so it gets a prefix instead.
  EXPECT_EQ(loader::NewModulePath("C:\\ED\\A", exists).value(), "C:\\ED\\MOD_A.TPS");
  existing = {"C:\\ED\\MAIN.TPS", "C:\\ED\\MAI_.TPS"};
  // When the underscore name is taken too, a number is added to it.
  EXPECT_EQ(loader::NewModulePath("C:\\ED\\MAIN", exists).value(), "C:\\ED\\MAI__1.TPS");
}

}  // namespace
