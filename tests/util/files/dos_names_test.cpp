// The DOS path normaliser, alone and with the machine's current drive and directory.
#include "util/files/dos_names.h"

#include "tests/util/files/files_fixture.h"
#include "util/files/directories.h"

namespace util {
namespace {

// Checks how a name becomes a whole upper-case DOS path. A table first drives the pure function,
// which is handed its drive and directory and needs no machine. The fixture tests then let the
// library take both from the running machine, so the directory is made and entered before any
// relative name is resolved.
TEST(NormalDosPathTest, PlacesFoldsAndUpperCasesEveryForm) {
  struct Case {
    const char* name;
    char drive;
    const char* current;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"relative name in the current directory", 'C', "WORK", "main.tps", "C:\\WORK\\MAIN.TPS"},
      {"relative name at the root", 'C', "", "main.tps", "C:\\MAIN.TPS"},
      {"absolute path ignores the current directory", 'C', "WORK", "\\src\\a.tps", "C:\\SRC\\A.TPS"},
      {"forward slashes are backslashes", 'C', "WORK", "/src/sub/a.tps", "C:\\SRC\\SUB\\A.TPS"},
      {"dot stays, dot-dot climbs", 'C', "A\\B", ".\\..\\c\\.\\d", "C:\\A\\C\\D"},
      {"dot-dot at the root stays at the root", 'C', "", "..\\..\\x", "C:\\X"},
      {"climbing to the root gives the root", 'C', "A", "..", "C:\\"},
      {"empty path is the current directory", 'D', "TOOLS\\BIN", "", "D:\\TOOLS\\BIN"},
      {"a lone backslash is the root", 'C', "WORK", "\\", "C:\\"},
      {"doubled separators collapse", 'C', "", "a\\\\b//c", "C:\\A\\B\\C"},
      {"a lower-case drive letter is upper-cased", 'e', "", "x", "E:\\X"},
      {"code-page letters are upper-cased", 'C', "\x84rger", "caf\x82", "C:\\\x8ERGER\\CAF\x90"},
      {"other bytes stay", 'C', "", "a~1$.#_", "C:\\A~1$.#_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For "A\B" and ".\..\c\.\d" the dot keeps A\B, dot-dot climbs to A, c gives A\C, the next dot
    // changes nothing and d ends at C:\A\C\D.
    EXPECT_EQ(NormalDosPath(c.drive, c.current, c.path), c.expected);
  }
}

class FullDosPathTest : public FilesFixture {};

TEST_F(FullDosPathTest, TakesTheCurrentDriveAndItsDirectory) {
  ASSERT_EQ(MakeDir(lib, "C:\\WORK"), 0);
  ASSERT_EQ(ChangeDir(lib, "C:\\WORK"), 0);
  EXPECT_EQ(FullDosPath(lib, "a.tps"), "C:\\WORK\\A.TPS");
  // The view holds six bytes, the five of the name and a NUL, and the path must end before the
  // NUL.
  EXPECT_EQ(FullDosPath(lib, std::string_view("a.tps\0", 6)), "C:\\WORK\\A.TPS");
  // A drive letter without a backslash is still relative: dot-dot climbs from C:\WORK to the root.
  EXPECT_EQ(FullDosPath(lib, "c:..\\B.TPS"), "C:\\B.TPS");
  EXPECT_EQ(FullDosPath(lib, "/x/y"), "C:\\X\\Y");
  // D: is not mapped: DOS cannot tell its directory, so the name has no whole path.
  EXPECT_EQ(FullDosPath(lib, "D:A.TPS"), "");
  // A rooted path needs no current directory, so the unmapped drive does not matter.
  EXPECT_EQ(FullDosPath(lib, "D:\\A.TPS"), "D:\\A.TPS");
}

}  // namespace
}  // namespace util
