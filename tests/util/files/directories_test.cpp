// Directories, drives, existence tests, counts, unique names, renaming, path parts, labels.
#include "util/files/directories.h"

#include <cstring>

#include "platform/dos/dos_kernel.h"
#include "tests/util/files/files_fixture.h"
#include "util/files/file_search.h"
#include "util/files/path_part.h"

namespace util {
namespace {

// The calls under test take DOS paths on C:, while the set-up writes straight to the host
// directory behind that drive. Results and LibError are checked in pairs, because a plain "no" and
// a failure can return the same value. Codes of 256 and above are DOS errors with 256 added.
class DirectoriesTest : public FilesFixture {};

TEST_F(DirectoriesTest, MakeChangeAndRemoveDirectory) {
  EXPECT_EQ(MakeDir(lib, ""), -1);
  EXPECT_EQ(lib.LibError, 259);
  EXPECT_EQ(MakeDir(lib, "C:\\NEW"), 0);
  EXPECT_EQ(MakeDir(lib, "C:\\NEW"), -1);
  EXPECT_EQ(lib.LibError, 256 + 5);
  EXPECT_EQ(ChangeDir(lib, "C:\\NEW"), 0);
  EXPECT_EQ(RemoveDir(lib, "C:\\NEW"), -1);  // the current directory
  EXPECT_EQ(lib.LibError, 256 + 16);
  // The root has to be made current first, since the removal above was refused only because the
  // process stood in that directory.
  EXPECT_EQ(ChangeDir(lib, "\\"), 0);
  EXPECT_EQ(RemoveDir(lib, "C:\\NEW"), 0);
  EXPECT_EQ(ChangeDir(lib, "C:\\NEW"), -1);
  EXPECT_EQ(lib.LibError, 259);
  EXPECT_EQ(RemoveDir(lib, ""), -1);
  EXPECT_EQ(lib.LibError, 259);
}

TEST_F(DirectoriesTest, DrivesAndTheirLetters) {
  EXPECT_EQ(CurrentDrive(lib), "C:");
  // Drives count from 1 here, so C: is 3 and the unmapped D: is 4.
  EXPECT_EQ(CurrentDriveNumber(lib), 3);
  // The count runs through to the last letter, E:, and includes the gap at D:.
  EXPECT_EQ(DriveCount(lib), 5);
  EXPECT_EQ(LastDrive(lib), "E:");
  EXPECT_EQ(ChangeDrive(lib, 4), -1);  // D: is not mapped
  EXPECT_EQ(ChangeDrive(lib, 3), 0);
  EXPECT_EQ(ChangeDrive(lib, 0), -1);
  EXPECT_EQ(ChangeDrive(lib, -2), -3);
}

TEST_F(DirectoriesTest, ExistenceTests) {
  dir.Write("WORK/FILE.TXT", "x");
  dir.Write("WORK/HID.TXT", "x");
  dir.Write("EMPTY/.keep", "");
  // Writing a file was the way to create the directory; deleting it leaves the directory empty for
  // the pattern case below.
  std::filesystem::remove(Host("EMPTY/.keep"));
  // 0x06 is hidden (2) plus system (4), to show that the existence test does not pass over such
  // files.
  ASSERT_EQ(fs().SetAttributes("C:\\WORK\\HID.TXT", 0x06), platform::DosError::None);
  struct Case {
    const char* label;
    bool directory;
    const char* path;
    // -1 stands for true and 0 for false.
    int16_t result;
    int16_t error;
  } cases[] = {
      {"drive root", true, "C:\\", -1, 0},
      {"drive root, forward slash, lower case", true, "c:/", -1, 0},
      {"current drive root", true, "\\", -1, 0},
      {"unmapped drive root", true, "Q:\\", 0, 0},
      {"bare drive takes the general path", true, "C:", 0, 0},
      // Decision on faults: only "X:\" and "X:/" are roots, whatever stands third otherwise.
      {"decision on faults: C:Z is no root", true, "C:Z", 0, 0},
      {"directory", true, "C:\\WORK", -1, 0},
      {"directory with trailing backslash", true, "C:\\WORK\\", -1, 0},
      {"directory in another case", true, "c:\\work", -1, 0},
      {"a file is no directory", true, "C:\\WORK\\FILE.TXT", 0, 0},
      {"missing path", true, "C:\\NONE\\SUB", 0, 259},
      {"empty", true, "", 0, -1},
      {"file", false, "C:\\WORK\\FILE.TXT", -1, 0},
      {"hidden and system file", false, "C:\\WORK\\HID.TXT", -1, 0},
      {"a directory is no file", false, "C:\\WORK", 0, 0},
      {"pattern in a directory with files", false, "C:\\WORK\\*.*", -1, 0},
      {"pattern in an empty directory", false, "C:\\EMPTY\\*.*", 0, 0},
      {"missing file", false, "C:\\WORK\\NONE.TXT", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int16_t r = c.directory ? DirExists(lib, c.path) : FileExists(lib, c.path);
    EXPECT_EQ(r, c.result);
    // A missing directory on the way gives 259 from DirExists, yet a missing file leaves 0. The
    // cases share one library, so each call must also clear the error left by the case before.
    EXPECT_EQ(lib.LibError, c.error);
  }
}

TEST_F(DirectoriesTest, DriveNotReadyIsFalseWithTheDeviceCodeAndNobodyIsAsked) {
  fs().faults(2).not_ready = true;
  EXPECT_EQ(DirExists(lib, "C:\\"), 0);
  // A drive that is not ready gives the bare device code 2, without the 256 that would make it
  // 258, file not found.
  EXPECT_EQ(lib.LibError, 2);
  EXPECT_EQ(VolumeLabel(lib, 3), "");
  EXPECT_EQ(lib.LibError, 2);
  EXPECT_EQ(FileExists(lib, "C:\\X.TXT"), 0);
  EXPECT_EQ(lib.LibError, 2);
}

TEST_F(DirectoriesTest, FileCountWithMasks39And110h) {
  dir.Write("T/PLAIN.MOD", "x");
  dir.Write("T/RO.SUB", "x");
  dir.Write("T/SUBDIR/INNER.TXT", "x");
  ASSERT_EQ(fs().SetAttributes("C:\\T\\RO.SUB", 0x01), platform::DosError::None);
  // 39 is 32 + 4 + 2 + 1: archive, system, hidden and read-only. The directory bit 16 is missing,
  // so SUBDIR is left out and the two files remain.
  EXPECT_EQ(FileCount(lib, "C:\\T\\*.*", 39), 2);
  // 0x10 asks for directories and 0x100 keeps plain files out of the count; without it the two
  // files would be added.
  EXPECT_EQ(FileCount(lib, "C:\\T\\*.*", 0x110), 3);  // SUBDIR, "." and ".."
  EXPECT_EQ(FileCount(lib, "C:\\T\\*.SUB", 39), 1);
  // No match in an existing directory is a count of 0 without error, while the missing directory
  // below gives -1 and 259.
  EXPECT_EQ(FileCount(lib, "C:\\T\\*.XYZ", 39), 0);
  EXPECT_EQ(lib.LibError, 0);
  EXPECT_EQ(FileCount(lib, "C:\\NONE\\*.*", 39), -1);
  EXPECT_EQ(lib.LibError, 259);
  EXPECT_EQ(FileCount(lib, "", 39), -1);
  EXPECT_EQ(lib.LibError, -1);
}

TEST_F(DirectoriesTest, FileSizeOfTheFirstMatch) {
  dir.Write("SIZE.TXT", std::string(1234, 'x'));
  EXPECT_EQ(FileSize(lib, "C:\\SIZE.TXT"), 1234);
  EXPECT_EQ(FileSize(lib, "C:\\SIZE.*"), 1234);
  EXPECT_EQ(FileSize(lib, "C:\\NONE.TXT"), -1);
  EXPECT_EQ(lib.LibError, 258);
}

TEST_F(DirectoriesTest, NamesThatDifferOnlyInCaseAndLongNames) {
  // The two names need a host file system that tells case apart; their contents of 5 and 6 bytes
  // show which file was reached.
  dir.Write("CASE/abc.txt", "lower");
  dir.Write("CASE/ABC.TXT", "upper!");
  dir.Write("CASE/A Long Name.markdown", "long");
  // Both spellings exist: each DOS spelling reaches its exact match; a third reaches the
  // first in name order.
  EXPECT_EQ(FileSize(lib, "C:\\CASE\\abc.txt"), 5);
  EXPECT_EQ(FileSize(lib, "C:\\CASE\\ABC.TXT"), 6);
  // Capitals sort before small letters, so ABC.TXT comes first and the size is 6.
  EXPECT_EQ(FileSize(lib, "C:\\CASE\\Abc.txt"), 6);
  // A search shows both, upper case; the long name shows what fits of it.
  EXPECT_EQ(FileCount(lib, "C:\\CASE\\*.*", 39), 3);
  // A search for a plain name stops at one entry, though both files appear under this name in the
  // wider search.
  EXPECT_EQ(FileCount(lib, "C:\\CASE\\ABC.TXT", 39), 1);
  EXPECT_EQ(FileExists(lib, "C:\\CASE\\a long name.MARKDOWN"), -1);
  EXPECT_EQ(FileSize(lib, "C:\\CASE\\A LONG NAME.MARKDOWN"), 4);
}

// Consonant and vowel four times.
bool Pronounceable(const std::string& name) {
  if (name.size() != 8) return false;
  for (size_t i = 0; i < 8; ++i)
    if (!std::strchr(i % 2 ? "AEIOU" : "BCDFGHJKLMNPRSTVWXYZ", name[i])) return false;
  return true;
}

TEST_F(DirectoriesTest, UniqueFileNamesAreEightLettersAndDiffer) {
  lib.LibError = 77;  // not cleared on entry
  std::string first = UniqueFileName(lib, "C:\\");
  EXPECT_EQ(lib.LibError, 77);
  std::string second = UniqueFileName(lib, "C:\\");
  EXPECT_TRUE(Pronounceable(first)) << first;
  EXPECT_TRUE(Pronounceable(second)) << second;
  EXPECT_NE(first, second);
}

TEST_F(DirectoriesTest, UniqueFileNameStepsPastTakenNamesWhenTheClockStandsStill) {
  // The same seed gives the same sequence: take the first names in the directory.
  lib.UniqueSeed = 1234;
  std::string a = UniqueFileName(lib, "C:\\");
  lib.UniqueSeed = 1234;
  // The extension makes no difference to UniqueFileName: a file with the same eight letters is
  // enough to have the name passed over. FreeFileName, tested next, is less strict.
  dir.Write(a + ".SUB", "x");
  std::string b = UniqueFileName(lib, "C:\\");
  EXPECT_NE(a, b);
  EXPECT_EQ(b.size(), 8u);
  EXPECT_FALSE(HostExists(b));
}

TEST_F(DirectoriesTest, FreeFileNameStepsPastANameTakenByThatNameAlone) {
  struct Case {
    const char* name;
    const char* taker;  // what stands under the first name, after its name
    bool taken;
  } cases[] = {
      {"a file of that name", "", true},
      {"a directory of that name", "/", true},
      {"a file of that name with an extension", ".SUB", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, because the same seed gives the same first name and an
    // earlier case's file would stand in the way.
    const std::string folder = "F" + std::to_string(n++);
    const std::string dos_folder = "C:\\" + folder;
    std::filesystem::create_directories(Host(folder));
    // The seed is set twice: once to learn the first name in an empty folder, and again, once
    // something stands there, to see whether that same name is offered or passed over.
    lib.UniqueSeed = 1234;
    const std::string first = FreeFileName(lib, dos_folder);
    ASSERT_TRUE(Pronounceable(first)) << first;
    // A lone slash marks the case that needs a directory; the other takers are appended to the
    // name of a file.
    if (std::string(c.taker) == "/") {
      std::filesystem::create_directories(Host(folder + "/" + first));
    } else {
      dir.Write(folder + "/" + first + c.taker, "x");
    }
    lib.UniqueSeed = 1234;
    lib.LibError = 77;  // not cleared on success
    const std::string again = FreeFileName(lib, dos_folder);
    EXPECT_EQ(lib.LibError, 77);
    // The first name must come back exactly when nothing has that very name. One with .SUB after
    // it does not count as taken.
    EXPECT_EQ(again == first, !c.taken) << again;
    EXPECT_TRUE(Pronounceable(again)) << again;
    if (c.taken) {
      EXPECT_FALSE(HostExists(folder + "/" + again));
    }
  }
}

TEST_F(DirectoriesTest, RenameFollowsDosRules) {
  dir.Write("A/OLD.TXT", "x");
  dir.Write("A/TAKEN.TXT", "y");
  std::filesystem::create_directories(Host("B"));
  // A rename never replaces an existing file: DOS answers with error 5, access denied. OLD.TXT
  // stays where it was, which the move to another directory below relies on.
  EXPECT_EQ(RenameFile(lib, "C:\\A\\OLD.TXT", "C:\\A\\TAKEN.TXT"), -1);
  EXPECT_EQ(lib.LibError, 256 + 5);
  EXPECT_EQ(RenameFile(lib, "C:\\A\\OLD.TXT", "C:\\B\\MOVED.TXT"), 0);
  EXPECT_TRUE(HostExists("B/MOVED.TXT"));
  EXPECT_EQ(RenameFile(lib, "C:\\A\\NONE.TXT", "C:\\A\\X.TXT"), -1);
  EXPECT_EQ(lib.LibError, 258);
  EXPECT_EQ(RenameFile(lib, "", "C:\\A\\X.TXT"), -1);
  EXPECT_EQ(lib.LibError, -1);
}

TEST_F(DirectoriesTest, PathParts) {
  struct Case {
    // 1 is the drive, 2 the directory with its backslashes, 3 both together, 4 the name, 5 the
    // extension without its dot, 6 name and extension. Other numbers give an empty text and
    // LibError -1.
    int16_t part;
    const char* name_pattern;
    const char* expected;
    int16_t error;
  } cases[] = {
      {1, "C:\\DIR\\NAME.EXT", "C:", 0},       {2, "C:\\DIR\\NAME.EXT", "\\DIR\\", 0},
      {3, "C:\\DIR\\NAME.EXT", "C:\\DIR\\", 0}, {4, "C:\\DIR\\NAME.EXT", "NAME", 0},
      {5, "C:\\DIR\\NAME.EXT", "EXT", 0},      {6, "C:\\DIR\\NAME.EXT", "NAME.EXT", 0},
      {4, "TEMP\\NAME.TPS", "NAME", 0},        {5, "DIR.X\\NAME", "", 0},
      {3, "C:NAME", "C:", 0},                  {2, "C:NAME", "", 0},
      {1, "NAME", "", 0},                      {4, ".PROFILE", "", 0},
      {4, "A.B.C", "A.B", 0},                  {6, "DIR/SUB/FILE", "FILE", 0},
      {0, "C:\\X", "", -1},                    {7, "C:\\X", "", -1},
      {3, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + " " + c.name_pattern);
    // The name splits at its last dot, so A.B.C gives A.B, and a dot in a directory, as in
    // DIR.X\NAME, makes no extension. Forward slashes separate directories as well.
    EXPECT_EQ(PathPart(lib, c.part, c.name_pattern), c.expected);
    EXPECT_EQ(lib.LibError, c.error);
  }
}

TEST_F(DirectoriesTest, VolumeLabelByExtendedFcbSearch) {
  EXPECT_EQ(VolumeLabel(lib, 0), "");
  EXPECT_EQ(lib.LibError, 0);
  // The file system counts drives from 0, so 2 is C:. VolumeLabel takes 3 for the same drive and 0
  // for the current one.
  fs().SetVolumeLabel(2, "DATA");
  EXPECT_EQ(VolumeLabel(lib, 0), "DATA");
  EXPECT_EQ(VolumeLabel(lib, 3), "DATA");
  // Twelve characters, one more than a label holds, so the last is cut off.
  fs().SetVolumeLabel(2, "PROJECTS2026");
  EXPECT_EQ(VolumeLabel(lib, 3), "PROJECTS202");  // eleven characters, no dot
  EXPECT_EQ(FileCount(lib, "C:\\*.*", 0x08), 1);  // labels alone for mask 08h
}

TEST_F(DirectoriesTest, ProgramPathFromTheEnvironment) {
  platform::ProcessSetup setup;
  setup.program_path = "C:\\TARN\\TARNIVO.EXE";
  setup.environment = {"COMSPEC=C:\\COMMAND.COM"};
  // Starting the process again gives it an environment with this program path, which ProgramPath
  // then has to find behind the COMSPEC entry.
  machine.dos().process().Start(setup);
  EXPECT_EQ(ProgramPath(lib), "C:\\TARN\\TARNIVO.EXE");
  EXPECT_EQ(lib.LibError, 0);
  // Part 3 keeps the closing backslash, so a file name can be appended to it directly.
  EXPECT_EQ(PathPart(lib, 3, ProgramPath(lib)), "C:\\TARN\\");
}

}  // namespace
}  // namespace util
