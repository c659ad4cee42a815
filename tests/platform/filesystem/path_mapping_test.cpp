// DOS paths on the host: drives, case-insensitive resolution, long names and code page 437.
#include <filesystem>

#include "platform/filesystem/cp437.h"
#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

class PathMappingTest : public DosFixture {};

TEST_F(PathMappingTest, ResolvesExactMatchFirstThenFirstInNameOrder) {
  dir.Write("Case/ABC.TXT", "upper");
  dir.Write("Case/abc.txt", "lower");
  dir.Write("Case/Abc.Txt", "mixed");
  dir.Write("Only/readme.md", "x");
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"C:\\Case\\abc.txt", "Case/abc.txt"},        // exact spelling wins
      {"C:\\Case\\Abc.Txt", "Case/Abc.Txt"},        // exact spelling wins
      {"C:\\CASE\\aBC.TXT", "Case/ABC.TXT"},        // else the first in name order
      {"C:\\ONLY\\README.MD", "Only/readme.md"},    // a long extension stays reachable
      {"c:/only/ReadMe.md", "Only/readme.md"},      // either separator, either case of drive
      {"C:\\Only\\.\\..\\Only\\readme.md", "Only/readme.md"},
      {"C:\\Only\\NEW.TXT", "Only/NEW.TXT"},         // a missing last component as spelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    auto host = fs().DosToHostPath(c.dos);
    ASSERT_TRUE(host.has_value());
    EXPECT_EQ(*host, dir.path() + "/" + c.host);
  }
  EXPECT_FALSE(fs().DosToHostPath("C:\\Missing\\X.TXT").has_value());
  EXPECT_FALSE(fs().DosToHostPath("Q:\\X.TXT").has_value());
}

TEST_F(PathMappingTest, HostPathsShowUpperCaseInCodePage437) {
  EXPECT_EQ(fs().HostToDosPath(dir.path()), "C:\\");
  EXPECT_EQ(fs().HostToDosPath(dir.path() + "/work/Long Name.text"), "C:\\WORK\\LONG NAME.TEXT");
  EXPECT_EQ(fs().HostToDosPath(dir.path() + "/caf\xC3\xA9"), "C:\\CAF\x90");
  EXPECT_FALSE(fs().HostToDosPath("/elsewhere-not-mapped").has_value() && dir.path() != "/");
}

TEST_F(PathMappingTest, Cp437NamesAreUtf8OnTheHost) {
  EXPECT_EQ(Cp437ToUtf8("\x82t\x82"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Utf8ToCp437("\xC3\xA9t\xC3\xA9"), "\x82t\x82");
  EXPECT_EQ(Utf8ToCp437("\xE4\xB8\xAD"), "?");  // not in the code page
  int h = CreateDos("C:\\caf\x82.txt");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/caf\xC3\xA9.txt"));
  EXPECT_GE(OpenDos("C:\\CAF\x90.TXT", 0), 0);  // and found again in upper case
}

TEST(DosUpperTest, UpperCasesAsciiAndTheCodePagesLettersOnly) {
  struct Case {
    const char* name;
    const char* in;
    const char* expected;
  };
  const Case cases[] = {
      {"ascii letters", "abc xyz", "ABC XYZ"},
      {"capitals, digits and signs stay", "AZ09 _-~!{}@`", "AZ09 _-~!{}@`"},
      {"the letters around a to z stay", "`{", "`{"},
      {"u umlaut, e acute, a umlaut, a ring", "\x81\x82\x84\x86", "\x9A\x90\x8E\x8F"},
      {"c cedilla, ae, o umlaut, n tilde", "\x87\x91\x94\xA4", "\x80\x92\x99\xA5"},
      {"letters without a capital in the page stay", "\x83\x85\x88\xA0\xE1", "\x83\x85\x88\xA0\xE1"},
      {"capitals of the page stay", "\x80\x8E\x90\x9A", "\x80\x8E\x90\x9A"},
      {"line-drawing and high bytes stay", "\xB3\xC4\xDB\xFF", "\xB3\xC4\xDB\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DosUpper(c.in), c.expected);
    EXPECT_EQ(DosUpper(c.in[0]), c.expected[0]);
  }
}

TEST_F(PathMappingTest, CreatedNamesKeepTheProgramsSpelling) {
  int h = CreateDos("C:\\MixedCase.Piece");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/MixedCase.Piece"));
}

TEST_F(PathMappingTest, RelativePathsFollowTheCurrentDirectoryOfTheirDrive) {
  std::filesystem::create_directories(dir.path() + "/Work/Sub");
  ASSERT_EQ(ByName(0x3B, "C:\\WORK"), 0);
  int h = CreateDos("sub\\file.txt");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Work/Sub/file.txt"));
  std::string cwd;
  ASSERT_EQ(fs().CurrentDirectory(0, cwd), DosError::None);
  EXPECT_EQ(cwd, "WORK");
  EXPECT_EQ(ByName(0x3B, "C:NOWHERE"), -3);
}

// Host names outside code page 437 all show as "?"; two such names of one length look alike
// to DOS. A current directory among them is still the one that was entered.
TEST_F(PathMappingTest, RelativePathsStayInACurrentDirectoryThatDosCannotSpell) {
  const std::string first = "\xD0\x94\xD0\xBE\xD0\xBA";   // three Cyrillic letters, first in name order
  const std::string second = "\xD0\xA4\xD0\xBE\xD1\x82";  // three others: also "???" to DOS
  std::filesystem::create_directories(dir.path() + "/" + first);
  std::filesystem::create_directories(dir.path() + "/" + second + "/Sub");
  fs().drives().SetCurrentDirectory(2, {second});
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"NEW.TXT", second + "/NEW.TXT"},
      {"SUB\\F.TXT", second + "/Sub/F.TXT"},
      {"SUB\\..\\G.TXT", second + "/G.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    int h = CreateDos(c.dos);
    ASSERT_GE(h, 0);
    CloseDos(h);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + c.host));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/" + first));
  EXPECT_EQ(ByName(0x41, "NEW.TXT"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/" + second + "/NEW.TXT"));
}

TEST_F(PathMappingTest, ListingCacheSeesOwnWritesAndChangesBehindItsBack) {
  for (int i = 0; i < 50; ++i) dir.Write("Many/F" + std::to_string(i) + ".SUB", "x");
  EXPECT_GE(OpenDos("C:\\MANY\\F7.SUB", 0), 0);  // the listing is now cached
  int h = CreateDos("C:\\MANY\\NEW.SUB");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_EQ(ByName(0x41, "C:\\many\\new.sub"), 0);
  EXPECT_EQ(OpenDos("C:\\MANY\\NEW.SUB", 0), -2);
  dir.Write("Many/behind.sub", "x");  // another program writes
  EXPECT_GE(OpenDos("C:\\MANY\\BEHIND.SUB", 0), 0);
}

}  // namespace
}  // namespace platform
