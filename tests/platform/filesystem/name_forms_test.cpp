// Names as DOS writes them: trailing blanks of the base and the extension are padding, and host
// names that no DOS entry can hold show and are reached by short aliases.
#include <filesystem>
#include <functional>

#include "platform/filesystem/short_names.h"
#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

// Opens, creates, searches and deletes files by DOS names and compares the outcome with the host
// directory behind drive C:. The first test sends blank-padded names through the DOS calls, the
// second checks the alias functions on bare strings, and the rest follow aliases through searches
// and file operations. Files are written on the host through dir and then reached through the DOS
// side. Alias numbers are handed out in host name order, so the expected lists depend on which
// files exist and how they are spelled.
class NameFormsTest : public DosFixture {};

TEST_F(NameFormsTest, TrailingBlanksOfBaseAndExtensionAreIgnored) {
  dir.Write("P/MAIN.TPS", "main");
  dir.Write("P/Sub/PART.TPS", "part");
  struct Case {
    const char* dos;
    bool opens;
  } cases[] = {
      {"C:\\P\\MAIN.TPS  ", true},   {"C:\\P\\MAIN  .TPS", true},     {"C:\\P\\main .tps ", true},
      {"C:\\P\\SUB  \\PART.TPS", true}, {"C:\\P \\SUB\\PART .TPS ", true},
      {"C:\\P\\ MAIN.TPS", false},   // a leading blank is part of the name
      {"C:\\P\\MA IN.TPS", false},   // so is an inner one
      {"C:\\P\\MAIN. TPS", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    int h = OpenDos(c.dos, 0);
    // An open gives a handle from 0 up or a negative error, so the sign alone tells whether the
    // name was found.
    EXPECT_EQ(h >= 0, c.opens) << h;
    if (h >= 0) CloseDos(h);
  }
  // Search patterns lose their padding too. Mask 0 leaves directories out, which is why Sub does
  // not show beside MAIN.TPS.
  EXPECT_EQ(FindNames("C:\\P\\MAIN.TPS  ", 0), std::vector<std::string>{"MAIN.TPS"});
  EXPECT_EQ(FindNames("C:\\P\\*.TPS  ", 0), std::vector<std::string>{"MAIN.TPS"});
  EXPECT_EQ(FindNames("C:\\P\\SUB \\*  .*", 0), std::vector<std::string>{"PART.TPS"});

  int h = CreateDos("C:\\P\\NEW.TXT ");
  ASSERT_GE(h, 0);
  CloseDos(h);
  h = CreateDos("C:\\P\\NEXT  .TXT");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/P/NEW.TXT"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/P/NEXT.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/P/NEW.TXT "));
  // The number of blanks differs from the one used at creation, yet both spellings must lead to
  // the same host file.
  EXPECT_EQ(ByName(0x41, "C:\\P\\NEW.TXT   "), 0);
  EXPECT_EQ(ByName(0x41, "C:\\P\\NEXT .TXT"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/P/NEW.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/P/NEXT.TXT"));
  EXPECT_EQ(CreateDos("C:\\P\\   "), -3);  // blanks alone name nothing
}

// The alias takes up to six characters of the base, a tilde and the number, then up to three
// characters of what follows the last dot. ARCHIVE.TAR.GZ thus gives ARCHIV~1.GZ. Blanks and signs
// such as the plus are dropped before the cut, so MY PIECE.MOD becomes MYPIEC~1.MOD.
TEST(ShortNamesTest, WhichNamesFitAndTheAliasesOfThoseThatDoNot) {
  struct Case {
    const char* dos_upper;
    bool fits;
    const char* alias_1;  // with number 1, when it does not fit
  } cases[] = {
      {"MAIN.TPS", true, ""},
      {"README.MD", true, ""},
      {"A", true, ""},
      {"\x82T\x82.TXT", true, ""},  // code page 437 letters are name characters
      {"VERYLONGNAME.MOD", false, "VERYLO~1.MOD"},
      {"MAIN.TPSX", false, "MAIN~1.TPS"},
      {"MY PIECE.MOD", false, "MYPIEC~1.MOD"},
      {"ARCHIVE.TAR.GZ", false, "ARCHIV~1.GZ"},
      {".HIDDEN", false, "HIDDEN~1"},
      {"NAME.", false, "NAME~1"},
      {"A+B.TXT", false, "AB~1.TXT"},
      {"???.TXT", false, "_~1.TXT"},  // characters outside the code page
      {"LONG DIRECTORY NAME", false, "LONGDI~1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos_upper);
    EXPECT_EQ(FitsDos83(c.dos_upper), c.fits);
    if (!c.fits) {
      EXPECT_EQ(AliasName(AliasStemOf(c.dos_upper), 1), c.alias_1);
    }
  }
  // A second digit costs the base one more character: VERYL~12 is still eight long.
  EXPECT_EQ(AliasName(AliasStemOf("VERYLONGNAME.MOD"), 12), "VERYL~12.MOD");
}

class ShortAliasTest : public DosFixture {
 protected:
  // Fills L with five files and one directory. By byte value capitals sort before small letters,
  // so VERYLONGNAME.MOD precedes veryLongOther.MOD and gets number 1 of their common stem.
  void BuildDirectory() {
    dir.Write("L/VERYLONGNAME.MOD", "first");
    dir.Write("L/veryLongOther.MOD", "second");
    dir.Write("L/README.MD", "readme");
    dir.Write("L/abc.txt", "abc");
    dir.Write("L/my piece.mod", "piece");
    dir.Write("L/Long Directory Name/inner file.text", "inner");
  }
};

TEST_F(ShortAliasTest, FindResultsShowAliasesForLongNamesAndExactNamesOtherwise) {
  BuildDirectory();
  // The order is that of the host names, not of the aliases: "abc.txt" sorts after
  // "VERYLONGNAME.MOD" on the host, so ABC.TXT follows VERYLO~1.MOD here.
  const std::vector<std::string> expected = {".",       "..",           "LONGDI~1",     "README.MD",
                                             "VERYLO~1.MOD", "ABC.TXT", "MYPIEC~1.MOD", "VERYLO~2.MOD"};
  EXPECT_EQ(FindNames("C:\\L\\*.*", 0x10), expected);
  // Stable: searched again, with the listing read again from scratch, and by the FCB search.
  EXPECT_EQ(FindNames("C:\\L\\*.*", 0x10), expected);
  fs().ForgetListings();
  EXPECT_EQ(FindNames("C:\\L\\*.*", 0x10), expected);
  EXPECT_EQ(FindNames("C:\\L\\*.MOD", 0), (std::vector<std::string>{"VERYLO~1.MOD", "MYPIEC~1.MOD", "VERYLO~2.MOD"}));
  EXPECT_EQ(FindNames("C:\\L\\verylo~2.mod", 0), std::vector<std::string>{"VERYLO~2.MOD"});
  // The long spelling is accepted as a pattern, but the result still shows the alias.
  EXPECT_EQ(FindNames("C:\\L\\VERYLONGNAME.MOD", 0), std::vector<std::string>{"VERYLO~1.MOD"});
  // An FCB holds a drive and a name but no path, so the directory must be made current first.
  ASSERT_EQ(ByName(0x3B, "C:\\L"), 0);
  uint32_t fcb = kBufferSeg * 16u;
  machine.memory().Fill(fcb, 37, 0);
  // The FCB name is eight plus three characters without a dot. The question mark fits both ~1 and
  // ~2, and the first in order is returned.
  machine.memory().WriteString(fcb + 1, "VERYLO~?MOD");
  fs().SetDta({0x4000, 0});
  Registers r;
  r.set_ah(0x11);
  r.ds = kBufferSeg;
  ASSERT_EQ(Call(r).al(), 0);
  EXPECT_EQ(machine.memory().ReadString(0x40000 + 1, 11), "VERYLO~1MOD");
}

TEST_F(ShortAliasTest, OperationsThroughAnAliasReachTheLongFile) {
  BuildDirectory();
  // Five files, since mask 0 leaves out the long directory as well as the dot entries.
  ASSERT_EQ(FindNames("C:\\L\\*.*", 0).size(), 5u);
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"open", [this] {
         int h = OpenDos("C:\\L\\verylo~2.mod", 0);
         ASSERT_GE(h, 0);
         EXPECT_EQ(ReadDos(h, 100), "second");
         CloseDos(h);
       }},
      {"attributes", [this] {
         ASSERT_EQ(fs().SetAttributes("C:\\L\\VERYLO~1.MOD", 0x01), DosError::None);
         // The read-only attribute is carried by the host file's owner write permission.
         EXPECT_EQ(std::filesystem::status(dir.path() + "/L/VERYLONGNAME.MOD").permissions() &
                       std::filesystem::perms::owner_write,
                   std::filesystem::perms::none);
         uint16_t attributes = 0;
         ASSERT_EQ(fs().GetAttributes("C:\\L\\VERYLO~1.MOD", attributes), DosError::None);
         EXPECT_EQ(attributes & 0x01, 1);
         // Takes read-only off again, because the delete case further down needs this file.
         ASSERT_EQ(fs().SetAttributes("C:\\L\\VERYLO~1.MOD", 0x00), DosError::None);
       }},
      {"change directory", [this] {
         ASSERT_EQ(ByName(0x3B, "C:\\L\\LONGDI~1"), 0);
         // "inner file.text" loses its blank and is cut to INNERF, and the extension is cut to
         // TEX.
         EXPECT_EQ(FindNames("*.*", 0), std::vector<std::string>{"INNERF~1.TEX"});
         int h = OpenDos("INNERF~1.TEX", 0);
         ASSERT_GE(h, 0);
         EXPECT_EQ(ReadDos(h, 100), "inner");
         CloseDos(h);
         ASSERT_EQ(ByName(0x3B, "C:\\"), 0);
       }},
      {"rename", [this] {
         ASSERT_EQ(fs().Rename("C:\\L\\MYPIEC~1.MOD", "C:\\L\\PIECE.MOD"), DosError::None);
         EXPECT_EQ(dir.Read("L/PIECE.MOD"), "piece");
         EXPECT_FALSE(std::filesystem::exists(dir.path() + "/L/my piece.mod"));
       }},
      {"delete", [this] {
         EXPECT_EQ(ByName(0x41, "C:\\L\\VERYLO~1.MOD"), 0);
         EXPECT_FALSE(std::filesystem::exists(dir.path() + "/L/VERYLONGNAME.MOD"));
         // The other name of the stem keeps its alias; a new one takes the next number.
         EXPECT_EQ(dir.Read("L/veryLongOther.MOD"), "second");
         int h = CreateDos("C:\\L\\VeryLongThird.mod");
         ASSERT_GE(h, 0);
         CloseDos(h);
         // Number 1 is free after the delete but is not given out again. VeryLongThird.mod sorts
         // before veryLongOther.MOD on the host, so ~3 is listed ahead of ~2.
         EXPECT_EQ(FindNames("C:\\L\\VERY*.*", 0), (std::vector<std::string>{"VERYLO~3.MOD", "VERYLO~2.MOD"}));
       }},
      {"full long path", [this] {
         int h = OpenDos("C:\\L\\Long Directory Name\\inner file.text", 0);
         ASSERT_GE(h, 0);
         CloseDos(h);
       }},
      {"create of an alias that names nothing", [this] {
         // No long name holds number 9, so the text is taken as an ordinary 8.3 name and a file of
         // that spelling appears.
         int h = CreateDos("C:\\L\\VERYLO~9.MOD");
         ASSERT_GE(h, 0);
         CloseDos(h);
         EXPECT_TRUE(std::filesystem::exists(dir.path() + "/L/VERYLO~9.MOD"));
         EXPECT_EQ(dir.Read("L/veryLongOther.MOD"), "second");
       }},
  };
  // The cases share one directory and run in order: later ones see the renames, deletes and new
  // files of earlier ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
  }
}

TEST_F(ShortAliasTest, ARealFileNamedLikeAnAliasWins) {
  dir.Write("R/VERYLONGNAME.MOD", "long");
  dir.Write("R/VERYLO~1.MOD", "real");
  // Names that really exist are set aside before numbers are given: the long name sorts first, but
  // ~1 is taken, so it gets ~2.
  EXPECT_EQ(FindNames("C:\\R\\*.*", 0), (std::vector<std::string>{"VERYLO~2.MOD", "VERYLO~1.MOD"}));
  int h = OpenDos("C:\\R\\VERYLO~1.MOD", 0);
  ASSERT_GE(h, 0);
  EXPECT_EQ(ReadDos(h, 10), "real");
  CloseDos(h);
  h = OpenDos("C:\\R\\verylo~2.mod", 0);
  ASSERT_GE(h, 0);
  EXPECT_EQ(ReadDos(h, 10), "long");
  CloseDos(h);
  // (In host name order VERYLONGNAME.MOD comes first.) A real file made behind the platform's back under an alias's spelling takes that name over;
  // the long name gets the next number.
  dir.Write("R/VERYLO~2.MOD", "later");
  // No listing is forgotten by hand here, so the open itself has to notice the new host file.
  h = OpenDos("C:\\R\\VERYLO~2.MOD", 0);
  ASSERT_GE(h, 0);
  EXPECT_EQ(ReadDos(h, 10), "later");
  CloseDos(h);
  EXPECT_EQ(FindNames("C:\\R\\*.*", 0), (std::vector<std::string>{"VERYLO~3.MOD", "VERYLO~1.MOD", "VERYLO~2.MOD"}));
}

}  // namespace
}  // namespace platform
