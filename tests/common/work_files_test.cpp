// Program directory, work-file paths, piece names and the fixed state contents.
#include <gtest/gtest.h>

#include "common/program_directory.h"
#include "common/project_file.h"
#include "common/state_file.h"
#include "common/sub_map.h"

namespace {

TEST(ProgramDirectory, CutBeforeOwnNameWithBackslash) {
  struct Case {
    const char* name;
    const char* path;
    const char* expected;
  } cases[] = {
      {"usual", "C:\\ED\\TARSYS.EXE", "C:\\ED\\"},
      {"first occurrence wins", "C:\\TARSYS.EXE\\TARSYS.EXE", "C:\\"},
      {"case matters", "C:\\ED\\tarsys.exe", "C:\\ED\\"},
      {"root", "C:\\TARSYS.EXE", "C:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(common::ProgramDirectoryFrom(c.path, "TARSYS.EXE"), c.expected);
  }
}

TEST(ProgramDirectory, SharedFilesHangOffTheDirectory) {
  const common::WorkPaths paths("C:\\ED\\");
  struct Case {
    const char* name;
    // A reference into paths, which therefore has to outlive the table.
    const std::string& path;
    const char* expected;
  } cases[] = {
      {"state file", paths.state_file, "C:\\ED\\TARNIVO.DAT"},
      {"piece map", paths.sub_map, "C:\\ED\\SUBMAP.DAT"},
      {"module list", paths.module_list, "C:\\ED\\MODLIST.DAT"},
      {"pieces", paths.temp_dir, "C:\\ED\\TEMP"},
      {"rebuild directory", paths.rebuild_dir, "C:\\ED\\TEMP\\TEMP2\\"},
      {"block files", paths.blocks_dir, "C:\\ED\\BLOCKS\\"},
      {"settings", paths.settings_file, "C:\\ED\\TARNIVO.CFG"},
      {"PPL commands", paths.ppl_commands, "C:\\ED\\PPLCMDS.DAT"},
      {"macros", paths.pcb_commands, "C:\\ED\\PCBCMDS.DAT"},
      {"swap file", paths.swap_file, "C:\\ED\\SSHELL.TMP"},
      {"help directory", paths.help_dir, "C:\\ED\\THELP"},
      {"paste file", paths.paste_file, "C:\\ED\\THELP\\HPASTE.DAT"},
      {"history file", paths.history_file, "C:\\ED\\THELP\\HHISTORY.DAT"},
      {"history scratch file", paths.history_scratch, "C:\\ED\\HIST.TMP"},
      {"editor", paths.editor_program, "C:\\ED\\TARNIVO.EXE"},
      {"loader", paths.loader_program, "C:\\ED\\TARSYS.EXE"},
      {"help viewer", paths.help_program, "C:\\ED\\THELP.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.path, c.expected);
  }
  // temp_dir has no trailing backslash, unlike rebuild_dir and blocks_dir, so Piece has to put one
  // in before the name.
  EXPECT_EQ(paths.Piece("A.SUB"), "C:\\ED\\TEMP\\A.SUB");
  // The entries are pointers to the path strings, and their order is part of what is checked: the
  // state file is first and the module list third.
  EXPECT_EQ(*paths.IndexFiles()[0], paths.state_file);
  EXPECT_EQ(*paths.IndexFiles()[2], paths.module_list);
}

TEST(ProgramDirectory, FullPathsAndRelativePaths) {
  EXPECT_TRUE(common::IsFullDosPath("C:\\X"));
  EXPECT_FALSE(common::IsFullDosPath("C:\\"));
  EXPECT_FALSE(common::IsFullDosPath("C:X.TPS"));
  EXPECT_FALSE(common::IsFullDosPath("SUB\\MAIN.TPS"));
  EXPECT_EQ(common::ResolveUnderProgramDirectory("C:\\ED\\", "SUB\\MAIN.TPS"), "C:\\ED\\SUB\\MAIN.TPS");
  // A path that is already full comes back unchanged, even on another drive.
  EXPECT_EQ(common::ResolveUnderProgramDirectory("C:\\ED\\", "D:\\MAIN.TPS"), "D:\\MAIN.TPS");
}

// A .TPS module maps to .MOD with the name cut at its first dot, so A.B.TPS gives A.MOD. A tilde
// marks a subroutine and needs a name after it, and a .TXT line keeps its own name. The extension
// is matched in upper case, so main.tps names no piece.
TEST(SubMap, PieceFileOfEachLineKind) {
  struct Case {
    const char* line;
    const char* expected;  // nullptr: names no piece
  } cases[] = {
      {"MAIN.TPS", "MAIN.MOD"}, {"~Foo", "Foo.SUB"},   {"NOTES.TXT", "NOTES.TXT"},
      {"A.B.TPS", "A.MOD"},     {"", nullptr},         {"~", nullptr},
      {"MAIN.DOC", nullptr},    {"main.tps", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto piece = common::PieceFileName(c.line);
    if (c.expected == nullptr) {
      EXPECT_FALSE(piece.has_value());
    } else {
      ASSERT_TRUE(piece.has_value());
      EXPECT_EQ(*piece, c.expected);
    }
  }
}

TEST(StateFile, DefaultAndEmptyProject) {
  const auto state = common::DefaultState("C:\\ED\\");
  // The unused slots hold one space each, not an empty string, and the comparison tells the two
  // apart.
  const common::StateSlots expected = {"C:\\ED\\", "NONE", "Untitled", "0", " ", " ", " ", " ", " ", " "};
  EXPECT_EQ(state, expected);
  const auto empty = common::EmptyProjectState("C:\\ED\\", "C:\\ED\\P.PRJ");
  EXPECT_EQ(empty[1], "C:\\ED\\P.PRJ");
  EXPECT_EQ(empty[2], "Untitled");
}

// Spaces alone make a blank line, but a leading tab makes an invalid one. X.TXT.BAK counts as an
// entry although .TXT is not at its end, while NOTES.DOC does not.
TEST(ProjectFile, LineClasses) {
  using K = common::ProjectLineKind;
  struct Case {
    const char* line;
    K expected;
  } cases[] = {
      {"", K::kBlank},          {"   ", K::kBlank},          {"MAIN.TPS", K::kEntry},
      {"X.TXT.BAK", K::kEntry}, {"NOTES.DOC", K::kInvalid},  {"\tMAIN", K::kInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(common::ClassifyProjectLine(c.line), c.expected);
  }
}

}  // namespace
