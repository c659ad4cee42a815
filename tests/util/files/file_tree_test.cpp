// Emptying and removing trees: protected members, the current directory put back, symbolic
// links out of the tree, drive roots and long names.
#include "util/files/file_tree.h"

#include "tests/util/files/files_fixture.h"
#include "util/files/directories.h"

namespace util {
namespace {

// Checks that a tree can be emptied or removed without harm to what lies outside it. Trees are
// built on the host side, the library works on them by DOS names, and the host side then shows
// what is gone and what remains. Emptying deletes files and leaves directories, while removing
// takes both. The current directory is part of the state under test, since relative names start
// from it and a removal must leave it as it was.
class FileTreeTest : public FilesFixture {
 protected:
  // Puts files on four levels, with protected ones on three of them. The attributes are read-only
  // 0x01, hidden 0x02, and 0x05 for read-only plus system; they follow the writes because the
  // files must exist first.
  void BuildTree() {
    dir.Write("TEMP/A.MOD", "a");
    dir.Write("TEMP/RO.SUB", "b");
    dir.Write("TEMP/SUB1/HIDDEN.SUB", "c");
    dir.Write("TEMP/SUB1/SUB2/SYSTEM.SUB", "d");
    dir.Write("TEMP/SUB1/SUB2/SUB3/DEEP.TXT", "e");
    dir.Write("TEMP/OTHER/X.TXT", "f");
    ASSERT_EQ(fs().SetAttributes("C:\\TEMP\\RO.SUB", 0x01), platform::DosError::None);
    ASSERT_EQ(fs().SetAttributes("C:\\TEMP\\SUB1\\HIDDEN.SUB", 0x02), platform::DosError::None);
    ASSERT_EQ(fs().SetAttributes("C:\\TEMP\\SUB1\\SUB2\\SYSTEM.SUB", 0x05), platform::DosError::None);
  }
  // Drive 0 asks for the current drive. The path comes without drive letter or leading backslash,
  // so C:\HOME reads as "HOME".
  std::string Cwd() {
    std::string path;
    fs().CurrentDirectory(0, path);
    return path;
  }
};

TEST_F(FileTreeTest, DeleteTreeFilesEmptiesEveryLevelAndKeepsTheDirectories) {
  BuildTree();
  EXPECT_EQ(DeleteTreeFiles(lib, "C:\\TEMP"), 0);
  EXPECT_EQ(lib.LibError, 0);
  EXPECT_FALSE(HostExists("TEMP/RO.SUB"));
  EXPECT_FALSE(HostExists("TEMP/SUB1/HIDDEN.SUB"));
  EXPECT_FALSE(HostExists("TEMP/SUB1/SUB2/SUB3/DEEP.TXT"));
  EXPECT_TRUE(HostExists("TEMP/SUB1/SUB2/SUB3"));
  EXPECT_EQ(DeleteTreeFiles(lib, ""), -1);
  EXPECT_EQ(lib.LibError, -1);
}

TEST_F(FileTreeTest, RemoveTreeRemovesNestedProtectedMembersAndPutsTheCurrentDirectoryBack) {
  BuildTree();
  dir.Write("HOME/KEEP.TXT", "k");
  ASSERT_EQ(ChangeDir(lib, "C:\\HOME"), 0);
  // The trailing backslash is part of the test: it must name the same directory as C:\TEMP.
  EXPECT_EQ(RemoveTree(lib, "C:\\TEMP\\"), 0);
  EXPECT_EQ(lib.LibError, 0);
  EXPECT_FALSE(HostExists("TEMP"));
  EXPECT_EQ(Cwd(), "HOME");
  // Here drives count from A as 1, so C is 3.
  EXPECT_EQ(CurrentDriveNumber(lib), 3);
  EXPECT_TRUE(HostExists("HOME/KEEP.TXT"));
  // A relative name, from the current directory.
  dir.Write("HOME/REL/SUB/F.TXT", "x");
  EXPECT_EQ(RemoveTree(lib, "REL"), 0);
  EXPECT_FALSE(HostExists("HOME/REL"));
  EXPECT_EQ(Cwd(), "HOME");
}

TEST_F(FileTreeTest, RemoveTreeOfA65CharacterNameDeletesTheFilesAndKeepsTheDirectories) {
  // Three characters for "C:\" and 62 for the name make 65.
  std::string name = "C:\\" + std::string(62, 'D');
  ASSERT_EQ(name.size(), 65u);
  dir.Write(std::string(62, 'D') + "/SUB/F.TXT", "x");
  EXPECT_EQ(RemoveTree(lib, name), -1);
  EXPECT_EQ(lib.LibError, -1);
  // The failure is not free of effects: the files are already gone when -1 comes back.
  EXPECT_FALSE(HostExists(std::string(62, 'D') + "/SUB/F.TXT"));
  EXPECT_TRUE(HostExists(std::string(62, 'D') + "/SUB"));
}

TEST_F(FileTreeTest, SymbolicLinksOutOfTheTreeAreRemovedNotFollowed) {
  dir.Write("OUTSIDE/PRECIOUS.TXT", "keep");
  dir.Write("OUTSIDE/DEEPER/ALSO.TXT", "keep");
  dir.Write("TEMP/PIECE.SUB", "x");
  std::filesystem::create_directory_symlink(Host("OUTSIDE"), Host("TEMP/LINKDIR"));
  std::filesystem::create_symlink(Host("OUTSIDE/PRECIOUS.TXT"), Host("TEMP/LINKFILE.TXT"));
  EXPECT_EQ(RemoveTree(lib, "C:\\TEMP"), 0);
  // DOS removes only empty directories, so both links had to be deleted themselves for TEMP to go.
  EXPECT_FALSE(HostExists("TEMP"));
  EXPECT_EQ(dir.Read("OUTSIDE/PRECIOUS.TXT"), "keep");
  EXPECT_EQ(dir.Read("OUTSIDE/DEEPER/ALSO.TXT"), "keep");
}

TEST_F(FileTreeTest, DriveRootIsNeverEmptiedWholesale) {
  dir.Write("TOP.TXT", "keep");
  dir.Write("WORK/INNER.TXT", "keep");
  ASSERT_EQ(ChangeDir(lib, "C:\\WORK"), 0);
  // From C:\WORK all four spellings resolve to C:\, so the refusal has to rest on the resolved
  // path and not on the text.
  for (const char* root : {"C:\\", "\\", "C:\\WORK\\..", "..\\."}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(DeleteTreeFiles(lib, root), -1);
    // 261 is the DOS code for access denied, 5, plus 256.
    EXPECT_EQ(lib.LibError, 256 + 5);
    EXPECT_EQ(RemoveTree(lib, root), -1);
  }
  EXPECT_TRUE(HostExists("TOP.TXT"));
  EXPECT_TRUE(HostExists("WORK/INNER.TXT"));
}

// Names that a find result cannot hold come back as short aliases, which the deletes reach.
TEST_F(FileTreeTest, TreesOfLongNamesAreEmptiedAndRemoved) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
  } cases[] = {
      {"long file names", {"VERYLONGNAME.MOD", "verylongname.tps", "veryLongOther.MOD"}},
      {"long directory names", {"Long Directory Name/inner file.text", "Long Directory Name/Deeper Level/X.SUB"}},
      {"blanks and extra dots", {"my piece.mod", "archive.tar.gz", ".hidden", "plain.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& f : c.files) dir.Write("TEMP/" + f, "x");
    EXPECT_EQ(DeleteTreeFiles(lib, "C:\\TEMP"), 0);
    EXPECT_EQ(lib.LibError, 0);
    for (const std::string& f : c.files) EXPECT_FALSE(HostExists("TEMP/" + f)) << f;
    // Emptying left the directories behind. Removing TEMP as well lets the next case start from
    // nothing.
    EXPECT_EQ(RemoveTree(lib, "C:\\TEMP"), 0);
    EXPECT_EQ(lib.LibError, 0);
    EXPECT_FALSE(HostExists("TEMP"));
  }
}

TEST_F(FileTreeTest, RemoveTreeFailureKeepsTheCurrentDirectory) {
  dir.Write("HOME/X", "");
  ASSERT_EQ(ChangeDir(lib, "C:\\HOME"), 0);
  EXPECT_EQ(RemoveTree(lib, "C:\\NOWHERE"), -1);
  // 259 is 256 plus DOS code 3, path not found.
  EXPECT_EQ(lib.LibError, 259);
  EXPECT_EQ(Cwd(), "HOME");
}

}  // namespace
}  // namespace util
