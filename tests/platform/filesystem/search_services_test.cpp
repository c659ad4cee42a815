// Find first/next with attribute masks, labels, "." and "..", links, FCB searches and 29h.
#include <filesystem>

#include "platform/filesystem/directory_search.h"
#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

// Runs DOS searches on the emulated machine and reads the results back from memory, as a program
// would. Search loops over find first and find next and gathers names with attributes from the
// transfer area, which the constructor places at kDtaSeg. Other tests drive the calls register by
// register, where deletes come between two steps or an FCB takes the place of a path. The pattern
// matcher is also checked on its own, without a directory.
class SearchServicesTest : public DosFixture {
 protected:
  static constexpr uint16_t kDtaSeg = 0x4000;
  SearchServicesTest() { fs().SetDta({kDtaSeg, 0}); }

  // Every name a search returns, in order, with "/" and its attribute byte.
  std::vector<std::string> Search(const std::string& name_pattern, uint16_t mask) {
    std::vector<std::string> out;
    PutName(kNameSeg, name_pattern);
    Registers r;
    r.set_ah(0x4E);
    r.cx = mask;
    r.ds = kNameSeg;
    r = Call(r);
    while (!r.carry()) {
      // In the transfer area the attribute is at offset 21, the size at 26 and the zero-ended name
      // at 30, with room for 13 bytes.
      uint32_t at = kDtaSeg * 16u;
      out.push_back(machine.memory().ReadString(at + 30, 13) + "/" +
                    std::to_string(machine.memory().Read8(at + 21)));
      // Find next gets no pattern: it carries on the search that find first left behind.
      Registers n;
      n.set_ah(0x4F);
      r = Call(n);
    }
    // AX of the call that failed holds the DOS error, so a test can tell why an empty list is
    // empty.
    last_error = r.ax;
    return out;
  }
  uint16_t last_error = 0;
};

TEST_F(SearchServicesTest, DosPatternsMatchAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "NAME.TXT", true},   {"*.*", "NAME", true},       {"*", "NAME", true},
      {"*", "NAME.TXT", false},    {"*.TXT", "A.TXT", true},    {"*.TXT", "A.TPS", false},
      {"A?C.*", "ABC.X", true},    {"A?C.*", "AC.X", false},    {"NAME.*", "NAME", true},
      {"N???.T??", "NA.T", true},  {"*.*", ".", true},          {"*.*", "..", true},
      {"X*.*", "..", false},       {"LONG*.MARKDOWN", "LONGNAME.MARKDOWN", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(DosNameMatches(c.pattern, c.name), c.matches);
  }
}

// Hidden (02h), system (04h) and directory (10h) entries show only if the mask asks for them,
// while read-only files show regardless. Mask 02h thus adds HIDDEN.TXT to the two files that mask
// 0 finds.
TEST_F(SearchServicesTest, AttributeMasksDecideWhatIsReturned) {
  dir.Write("D/PLAIN.TXT", "12345");
  dir.Write("D/HIDDEN.TXT", "x");
  dir.Write("D/SYSTEM.TXT", "x");
  dir.Write("D/RO.TXT", "x");
  std::filesystem::create_directories(dir.path() + "/D/SUB");
  ASSERT_EQ(fs().SetAttributes("C:\\D\\HIDDEN.TXT", 0x02), DosError::None);
  ASSERT_EQ(fs().SetAttributes("C:\\D\\SYSTEM.TXT", 0x04), DosError::None);
  ASSERT_EQ(fs().SetAttributes("C:\\D\\RO.TXT", 0x01), DosError::None);
  // Drives count from 0 here, so 2 is C:.
  fs().SetVolumeLabel(2, "DISK");
  struct Case {
    const char* name_pattern;
    uint16_t mask;
    std::vector<std::string> found;
  } cases[] = {
      {"C:\\D\\*.*", 0x00, {"PLAIN.TXT/0", "RO.TXT/1"}},
      {"C:\\D\\*.*", 0x02, {"HIDDEN.TXT/2", "PLAIN.TXT/0", "RO.TXT/1"}},
      {"C:\\D\\*.*", 0x10, {"./16", "../16", "PLAIN.TXT/0", "RO.TXT/1", "SUB/16"}},
      {"C:\\D\\*.*", 0x27, {"HIDDEN.TXT/2", "PLAIN.TXT/0", "RO.TXT/1", "SYSTEM.TXT/4"}},
      {"C:\\D\\*.*", 0x08, {}},  // a label lives in the root only
      {"C:\\*.*", 0x08, {"DISK/8"}},
      {"C:\\D\\R*.*", 0x37, {"RO.TXT/1"}},
      {"c:\\d\\plain.txt", 0x00, {"PLAIN.TXT/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name_pattern) + " mask " + std::to_string(c.mask));
    EXPECT_EQ(Search(c.name_pattern, c.mask), c.found);
  }
  EXPECT_EQ(Search("C:\\D\\NONE.*", 0x00), std::vector<std::string>{});
  // Error 2 means that the directory exists but nothing in it matches; a missing directory gives 3
  // below.
  EXPECT_EQ(last_error, 2);
  EXPECT_EQ(Search("C:\\NODIR\\*.*", 0x00), std::vector<std::string>{});
  EXPECT_EQ(last_error, 3);
}

TEST_F(SearchServicesTest, EntryCarriesSizeDateAndTime) {
  dir.Write("S/F.TXT", "12345");
  // Search ends with a find next that fails, and the entry of the one file must still be in the
  // transfer area after it.
  ASSERT_EQ(Search("C:\\S\\F.TXT", 0).size(), 1u);
  uint32_t at = kDtaSeg * 16u;
  EXPECT_EQ(machine.memory().Read32(at + 26), 5u);
  uint16_t date = machine.memory().Read16(at + 24);
  // The top seven bits of the date are the years since 1980, so a file from 2020 gives 40.
  EXPECT_GE(date >> 9, 2020 - 1980);  // written just now
}

TEST_F(SearchServicesTest, LongNamesShowAliasesAndSymbolicLinksShowAsFiles) {
  dir.Write("L/A Rather Long Name.text", "x");
  dir.Write("OUT/TARGET.TXT", "abc");
  std::filesystem::create_directory_symlink(dir.path() + "/OUT", dir.path() + "/L/LINKDIR");
  // The link leads to a directory, yet its attribute is 0 and not 16.
  EXPECT_EQ(Search("C:\\L\\*.*", 0x16), (std::vector<std::string>{"./16", "../16", "ARATHE~1.TEX/0", "LINKDIR/0"}));
  // Deleting the link removes the link, never what it points at.
  EXPECT_EQ(ByName(0x41, "C:\\L\\LINKDIR"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/OUT/TARGET.TXT"));
  // Looks at the link itself, not at its target.
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() + "/L/LINKDIR"));
}

TEST_F(SearchServicesTest, FindNextWalksASnapshotWhileFilesAreDeleted) {
  for (const char* n : {"A", "B", "C", "D"}) dir.Write(std::string("W/") + n + ".TXT", "x");
  PutName(kNameSeg, "C:\\W\\*.*");
  Registers r;
  r.set_ah(0x4E);
  r.ds = kNameSeg;
  r = Call(r);
  int seen = 0;
  while (!r.carry()) {
    ++seen;
    std::string name = machine.memory().ReadString(kDtaSeg * 16u + 30, 13);
    // Each file found is deleted before the next step, so a search that counted positions in the
    // live directory would skip some.
    EXPECT_EQ(ByName(0x41, "C:\\W\\" + name), 0);
    Registers n;
    n.set_ah(0x4F);
    r = Call(n);
  }
  EXPECT_EQ(seen, 4);
  // Error 18 says that there are no more files.
  EXPECT_EQ(r.ax, 18);
}

TEST_F(SearchServicesTest, VolumeLabelByExtendedFcb) {
  fs().SetVolumeLabel(2, "WORKDISK");
  uint32_t fcb = kBufferSeg * 16u;
  machine.memory().Fill(fcb, 64, 0);
  // An extended FCB starts with FFh and has its attribute at offset 6, the drive at 7 and the name
  // at 8. Drives count from 1 in an FCB, so C: is 3 here but 2 for SetVolumeLabel.
  machine.memory().Write8(fcb, 0xFF);
  machine.memory().Write8(fcb + 6, 0x08);
  machine.memory().Write8(fcb + 7, 3);
  machine.memory().Fill(fcb + 8, 11, '?');
  fs().SetDta({kBufferSeg, 0});
  Registers r;
  r.set_ah(0x11);
  r.ds = kBufferSeg;
  r = Call(r);
  EXPECT_EQ(r.al(), 0);
  // The label is padded with blanks to eleven characters.
  EXPECT_EQ(machine.memory().ReadString(fcb + 8, 11), "WORKDISK   ");
  Registers n;
  n.set_ah(0x12);
  EXPECT_EQ(Call(n).al(), 0xFF);
}

TEST_F(SearchServicesTest, ParseFileNameIntoAnFcb) {
  struct Case {
    const char* text;
    uint8_t flags;
    uint8_t result;
    uint8_t drive;
    const char* name;  // 11 bytes
    uint16_t consumed;
  } cases[] = {
      {"C:FILE.TXT", 0, 0x00, 3, "FILE    TXT", 10},
      {"  *.BAS rest", 0x01, 0x01, 0, "????????BAS", 7},
      {"q:x", 0, 0xFF, 17, "X          ", 3},
      {";name.ext", 0x01, 0x00, 0, "NAME    EXT", 9},
      {"ab?d", 0, 0x01, 0, "AB?D       ", 4},
      {"toolongname.extension", 0, 0x00, 0, "TOOLONGNEXT", 21},
  };
  // Flag 01h skips leading separators. "  *.BAS rest" thus passes two blanks, turns the star into
  // eight question marks and stops at the next blank, 7 characters in. Result 01h reports
  // wildcards, and FFh a drive that does not exist, though the name is still filled in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    machine.memory().WriteString(kNameSeg * 16u, c.text);
    // Clears the FCB so that a name left by the row before cannot pass for this one's.
    machine.memory().Fill(kBufferSeg * 16u, 16, 0);
    Registers r;
    r.set_ah(0x29);
    r.set_al(c.flags);
    r.ds = kNameSeg;
    r.es = kBufferSeg;
    r = Call(r);
    EXPECT_EQ(r.al(), c.result);
    EXPECT_EQ(machine.memory().Read8(kBufferSeg * 16u), c.drive);
    EXPECT_EQ(machine.memory().ReadString(kBufferSeg * 16u + 1, 11), c.name);
    // The text starts at offset 0, so SI afterwards equals the characters consumed. An overlong
    // name is cut but consumed whole: 21 here.
    EXPECT_EQ(r.si, c.consumed);
  }
}

}  // namespace
}  // namespace platform
