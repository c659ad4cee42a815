// Module removal over the piece map's lines.
#include <gtest/gtest.h>

#include "loader/removal_plan.h"

namespace {

// Lines with "~" belong to the module line above them and go with it. A kept line is followed by a
// line end unless it was the last line of the map: removing B.TPS from the end leaves "A.TPS\r\n",
// while a kept last line has none.
TEST(RemovalPlan, Cases) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    const char* entry;
    std::string sub_map, module_list;
    std::vector<std::string> deleted;
  } cases[] = {
      {"second of three",
       {"A.TPS", "~A1", "~A2", "B.TPS", "~B1", "~B2", "C.TPS", "~C1", "~C2"}, "B.TPS",
       "A.TPS\r\n~A1\r\n~A2\r\nC.TPS\r\n~C1\r\n~C2", "A.TPS\r\nC.TPS\r\n",
       {"B1.SUB", "B2.SUB", "B.MOD"}},
      {"last module leaves a trailing line end", {"A.TPS", "B.TPS", "~X"}, "B.TPS",
       "A.TPS\r\n", "A.TPS\r\n", {"X.SUB", "B.MOD"}},
      {"text file", {"A.TPS", "N.TXT"}, "N.TXT", "A.TPS\r\n", "A.TPS\r\n", {"N.TXT"}},
      {"a text file with two dots: its own piece, not another file's", {"A.TXT", "A.B.TXT"}, "A.B.TXT",
       "A.TXT\r\n", "A.TXT\r\n", {"A.B.TXT"}},
      {"empty lines dropped, no match deletes nothing", {"A.TPS", "", "~S", "", "B.TPS"}, "Z.TPS",
       "A.TPS\r\n~S\r\nB.TPS", "A.TPS\r\nB.TPS", {}},
      {"names that are not plain are never deleted", {"A.TPS", "~..\\X", "B.TPS"}, "A.TPS",
       "B.TPS", "B.TPS", {"A.MOD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plan = loader::PlanRemoval(c.map, c.entry);
    EXPECT_EQ(plan.new_sub_map, c.sub_map);
    EXPECT_EQ(plan.new_module_list, c.module_list);
    // The order counts as well: the subroutine pieces come first, then the module's own piece.
    EXPECT_EQ(plan.pieces_to_delete, c.deleted);
  }
}

// An empty result means that there is no piece to delete. A .TPS entry is cut at its first dot and
// gets .MOD, so A.B.TPS gives A.MOD, while a .TXT entry is its own piece and keeps its full name.
// Names with a path separator give nothing.
TEST(RemovalPlan, ModulePieceOnlyForPlainNames) {
  EXPECT_EQ(loader::RemovedModulePiece("MAIN.TPS"), "MAIN.MOD");
  EXPECT_EQ(loader::RemovedModulePiece("NOTES.TXT"), "NOTES.TXT");
  EXPECT_EQ(loader::RemovedModulePiece("..\\X.TPS"), "");
  EXPECT_EQ(loader::RemovedModulePiece("X.DOC"), "");
  // The piece that the piece map's line names, and only a name inside TEMP\.
  EXPECT_EQ(loader::RemovedModulePiece("A.B.TXT"), "A.B.TXT");
  EXPECT_EQ(loader::RemovedModulePiece("A.B.TPS"), "A.MOD");
  EXPECT_EQ(loader::RemovedModulePiece("A.B\\..\\X.TXT"), "");
  EXPECT_EQ(loader::RemovedModulePiece("A./X.TXT"), "");
}

}  // namespace
