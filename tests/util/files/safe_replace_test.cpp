// SafeReplaceBytes and its kin: the target keeps its bytes on every failure, the scratch file
// never stays, hidden and read-only targets, DeleteFile.
#include "util/files/safe_replace.h"

#include <algorithm>

#include "platform/dos/dos_kernel.h"
#include "tests/util/files/files_fixture.h"
#include "util/files/file_delete.h"

namespace util {
namespace {

class SafeReplaceTest : public FilesFixture {
 protected:
  // The target has directory W to itself, so a listing of W shows at once if a scratch or aside
  // file was left behind.
  void SetUp() override { dir.Write("W/T.DAT", "old bytes\r\n"); }

  // The names in C:\W, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Host("W"))) names.push_back(e.path().filename());
    // The iterator gives names in no fixed order; sorted, they can be compared with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Arms one device error for a DOS function, given by its number, after letting `calls_to_pass`
  // calls of it through. FailCall(0x3E, 1) lets the first close succeed and fails the second. The
  // fault is spent once it strikes, so later calls work again.
  void FailCall(uint8_t function, int calls_to_pass = 0) {
    platform::DeviceFault fault;
    fault.error = platform::DeviceError::WriteFault;
    fault.writing = true;
    fault.function = function;
    fault.calls_to_pass = calls_to_pass;
    machine.dos().faults().InjectDeviceError(fault);
  }
};

TEST_F(SafeReplaceTest, ReplacesTheBytesAndLeavesNothingElse) {
  ASSERT_EQ(SafeReplaceBytes(lib, "C:\\W\\T.DAT", "new\r\n"), 0);
  EXPECT_EQ(lib.LibError, 0);
  EXPECT_EQ(dir.Read("W/T.DAT"), "new\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"T.DAT"});

  ASSERT_EQ(SafeReplaceLines(lib, "C:\\W\\T.DAT", {"A", "", "B"}), 0);
  // Each string gets its CR LF, the empty one becoming an empty line, and one end mark closes the
  // file. SafeReplaceBytes adds neither.
  EXPECT_EQ(dir.Read("W/T.DAT"), "A\r\n\r\nB\r\n\x1A");
  ASSERT_EQ(SafeReplaceBytes(lib, "C:\\W\\NEW.DAT", ""), 0);  // a missing target is created
  EXPECT_TRUE(HostExists("W/NEW.DAT"));
  EXPECT_EQ(dir.Read("W/NEW.DAT"), "");

  // The source lies outside W, so that it does not appear in the listing below.
  dir.Write("SRC.TXT", std::string(20000, 'x'));
  ASSERT_EQ(SafeCopyFile(lib, "C:\\SRC.TXT", "C:\\W\\T.DAT"), 0);
  EXPECT_EQ(dir.Read("W/T.DAT"), std::string(20000, 'x'));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"NEW.DAT", "T.DAT"}));
}

// Walks a fault through the DOS calls a replacement makes, in their order. Functions 3Eh and 56h
// are each used more than once, so `calls_to_pass` picks which of their calls fails. The cases
// share one target without rewriting it, which works only because each failure must leave the old
// bytes in place.
TEST_F(SafeReplaceTest, EveryFailingStepKeepsTheTargetAndRemovesTheScratchFile) {
  struct Case {
    const char* step;
    uint8_t function;
    int calls_to_pass;
    int16_t error;
  } cases[] = {
      {"reading the target's attributes", 0x43, 0, 10},
      {"creating the scratch file", 0x3C, 0, 10},
      {"closing the new file before it is opened again", 0x3E, 0, 10},
      {"writing it", 0x40, 0, 10},
      {"checking its size", 0x42, 0, 10},
      {"closing it", 0x3E, 1, 10},
      {"renaming the target aside", 0x56, 0, 10},
      {"renaming the scratch file over the target", 0x56, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    FailCall(c.function, c.calls_to_pass);
    EXPECT_EQ(SafeReplaceBytes(lib, "C:\\W\\T.DAT", std::string(3000, 'n')), -1);
    EXPECT_EQ(lib.LibError, c.error);
    // A fault still armed would mean that the step was never reached, and the case would have
    // tested nothing.
    EXPECT_FALSE(machine.dos().faults().armed());
    // In the last case the target has already been renamed aside when the error strikes, so the
    // old bytes are here only if they were renamed back.
    EXPECT_EQ(dir.Read("W/T.DAT"), "old bytes\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"T.DAT"});
  }
}

TEST_F(SafeReplaceTest, AFullDiskKeepsTheTarget) {
  // The new content needs 3000 bytes: 2999 is one too few, and the 3000 set after the loop is just
  // enough. The old file's bytes are not counted on as room, since it must survive until the new
  // one is complete.
  for (uint64_t free_bytes : {0u, 1u, 2999u}) {
    SCOPED_TRACE(free_bytes);
    // Drives count from 0 for A:, so 2 is drive C:.
    fs().faults(2).quota_free_bytes = free_bytes;
    EXPECT_EQ(SafeReplaceBytes(lib, "C:\\W\\T.DAT", std::string(3000, 'n')), -1);
    EXPECT_EQ(lib.LibError, 10);
    EXPECT_EQ(dir.Read("W/T.DAT"), "old bytes\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"T.DAT"});
  }
  fs().faults(2).quota_free_bytes = 3000;
  EXPECT_EQ(SafeReplaceBytes(lib, "C:\\W\\T.DAT", std::string(3000, 'n')), 0);
}

TEST_F(SafeReplaceTest, ReadOnlyAndDirectoryTargetsAreRefusedAndHiddenOnesStayHidden) {
  MakeReadOnly("W/T.DAT");
  EXPECT_EQ(SafeReplaceBytes(lib, "C:\\W\\T.DAT", "new"), -1);
  // DOS error 5, access denied, with 256 added; the directory below is refused with the same code.
  EXPECT_EQ(lib.LibError, 256 + 5);
  EXPECT_EQ(dir.Read("W/T.DAT"), "old bytes\r\n");

  // The file inside is there only to bring the directory SUB into being.
  dir.Write("W/SUB/.keep", "");
  EXPECT_EQ(SafeReplaceBytes(lib, "C:\\W\\SUB", "new"), -1);
  EXPECT_EQ(lib.LibError, 256 + 5);
  EXPECT_TRUE(std::filesystem::is_directory(Host("W/SUB")));

  dir.Write("W/H.DAT", "hidden");
  // 02h is the DOS hidden attribute. The new bytes arrive in a scratch file that takes over the
  // name, so the attribute has to be carried across to it.
  ASSERT_EQ(fs().SetAttributes("C:\\W\\H.DAT", 0x02), platform::DosError::None);
  ASSERT_EQ(SafeReplaceBytes(lib, "C:\\W\\H.DAT", "still hidden"), 0);
  uint16_t attributes = 0;
  ASSERT_EQ(fs().GetAttributes("C:\\W\\H.DAT", attributes), platform::DosError::None);
  // Only the hidden bit is compared; other attributes may differ after the replacement.
  EXPECT_EQ(attributes & 0x02, 0x02);
  EXPECT_EQ(dir.Read("W/H.DAT"), "still hidden");
}

TEST_F(SafeReplaceTest, RenameOverPutsTheTargetBackWhenTheSecondRenameFails) {
  dir.Write("W/S.TMP", "scratch");
  // The first rename, target to aside name, passes; the second, source to target, fails. Both
  // files must then be back under their own names with their own bytes.
  FailCall(0x56, 1);
  EXPECT_EQ(RenameOver(lib, "C:\\W\\S.TMP", "C:\\W\\T.DAT"), -1);
  EXPECT_EQ(dir.Read("W/T.DAT"), "old bytes\r\n");
  EXPECT_EQ(dir.Read("W/S.TMP"), "scratch");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"S.TMP", "T.DAT"}));
  // The fault is spent, so the same call now goes through, and the aside file is gone afterwards
  // as well.
  ASSERT_EQ(RenameOver(lib, "C:\\W\\S.TMP", "C:\\W\\T.DAT"), 0);
  EXPECT_EQ(dir.Read("W/T.DAT"), "scratch");
  EXPECT_EQ(Entries(), std::vector<std::string>{"T.DAT"});
}

// The old bytes step aside under the source's name with OLD; a name that is taken, or that is
// the target's own, is passed over for a free one, and nothing else is touched.
TEST_F(SafeReplaceTest, RenameOverPassesOverAnAsideNameThatIsTaken) {
  // The aside name is the source's with the extension OLD: S.TMP gives S.OLD. T.TMP gives T.OLD,
  // which in the last case is the target itself, so another name has to be found.
  struct Case {
    const char* name;
    const char* source;
    const char* target;
    const char* taken;  // a file already there under the name made for the aside, or ""
  } cases[] = {
      {"the name made is free", "S.TMP", "T.DAT", ""},
      {"the name made is taken", "S.TMP", "T.DAT", "S.OLD"},
      {"the name made is the target's", "T.TMP", "T.OLD", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties W, the T.DAT from SetUp included, so that the listing at the end holds only what
    // this case put there.
    for (const auto& e : std::filesystem::directory_iterator(Host("W"))) std::filesystem::remove(e.path());
    dir.Write(std::string("W/") + c.target, "old bytes\r\n");
    dir.Write(std::string("W/") + c.source, "scratch");
    std::vector<std::string> left{c.target};
    // An empty `taken` begins with the terminating zero, so no such file is made or expected.
    if (*c.taken) {
      dir.Write(std::string("W/") + c.taken, "someone else's");
      left.push_back(c.taken);
    }
    std::sort(left.begin(), left.end());
    ASSERT_EQ(RenameOver(lib, std::string("C:\\W\\") + c.source, std::string("C:\\W\\") + c.target), 0);
    EXPECT_EQ(lib.LibError, 0);
    EXPECT_EQ(dir.Read(std::string("W/") + c.target), "scratch");
    if (*c.taken) {
      // A rename onto the taken name, or a clean-up that removed it, would show here.
      EXPECT_EQ(dir.Read(std::string("W/") + c.taken), "someone else's");
    }
    EXPECT_EQ(Entries(), left);
  }
}

// A file that is already missing, or whose directory is, counts as deleted: the result is 0 and
// LibError stays 0. A wildcard is turned down with the library's own -1, not with a DOS code above
// 256.
TEST_F(SafeReplaceTest, DeleteFile) {
  dir.Write("W/RO.DAT", "x");
  MakeReadOnly("W/RO.DAT");
  struct Case {
    const char* name;
    const char* path;
    int16_t result;
    int16_t error;
    bool gone;
  } cases[] = {
      {"an existing file", "C:\\W\\T.DAT", 0, 0, true},
      {"a missing file", "C:\\W\\NONE.DAT", 0, 0, true},
      {"a missing directory", "C:\\NODIR\\NONE.DAT", 0, 0, true},
      {"a read-only file", "C:\\W\\RO.DAT", -1, 256 + 5, false},
      {"a wildcard", "C:\\W\\*.DAT", -1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeleteFile(lib, c.path), c.result);
    EXPECT_EQ(lib.LibError, c.error);
  }
  EXPECT_FALSE(HostExists("W/T.DAT"));
  // Neither the refused delete nor the wildcard, which matches this name too, may remove it.
  EXPECT_TRUE(HostExists("W/RO.DAT"));

  dir.Write("W/F.DAT", "x");
  // 41h is the DOS delete call. A device error there gives 10 and, unlike a missing file, is
  // reported as a failure.
  FailCall(0x41);
  EXPECT_EQ(DeleteFile(lib, "C:\\W\\F.DAT"), -1);
  EXPECT_EQ(lib.LibError, 10);
  EXPECT_TRUE(HostExists("W/F.DAT"));
}

}  // namespace
}  // namespace util
