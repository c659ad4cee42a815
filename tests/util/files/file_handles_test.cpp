// Opening, creating and closing through the library: modes, the registry, end marks, sizes.
#include "util/files/file_handles.h"

#include "platform/dos/dos_kernel.h"
#include "tests/util/files/files_fixture.h"
#include "util/files/line_reader.h"
#include "util/files/line_writer.h"

namespace util {
namespace {

// Checks the life of a library handle: opening or creating it, its entry in lib.handles, reading
// and writing lines through it, and closing. An open has to leave DOS and the registry in
// agreement, so the tests look at both, and at LibError, after successes and failures. Some tests
// go to the file system directly to make the two disagree on purpose.
class FileHandlesTest : public FilesFixture {};

enum class Routine { Read, Append, Create, OpenOrCreate };

// Lets one table drive all four routines. The attribute reaches only the two that can take one,
// and 64 is 0x40, the sharing mode that denies nothing to others.
int16_t OpenBy(Library& lib, Routine r, const std::string& name, int16_t attr = 0) {
  switch (r) {
    case Routine::Read: return OpenRead(lib, 64, name);
    case Routine::Append: return OpenAppend(lib, 64, name);
    case Routine::Create: return CreateFile(lib, attr, 64, name);
    case Routine::OpenOrCreate: return OpenOrCreate(lib, attr, 64, name);
  }
  // Reached only by a value outside the enumeration; it reads as a failed open.
  return -1;
}

TEST_F(FileHandlesTest, OpenModesAgainstMissingExistingAndReadOnlyFiles) {
  struct Case {
    const char* label;
    Routine routine;
    const char* file;  // made before the call; "" = none
    bool read_only;
    bool opens;
    int16_t lib_error;
    const char* contents_after;  // nullptr = no file afterwards
  } cases[] = {
      {"read missing", Routine::Read, "", false, false, 258, nullptr},
      {"read existing", Routine::Read, "abc", false, true, 0, "abc"},
      {"read read-only", Routine::Read, "abc", true, true, 0, "abc"},
      {"append missing creates", Routine::Append, "", false, true, 0, ""},
      {"append read-only", Routine::Append, "abc", true, false, 261, "abc"},
      {"create existing empties", Routine::Create, "abc", false, true, 0, ""},
      {"create read-only", Routine::Create, "abc", true, false, 261, "abc"},
      {"open-or-create missing", Routine::OpenOrCreate, "", false, true, 0, ""},
      {"open-or-create existing keeps", Routine::OpenOrCreate, "abc", false, true, 0, "abc"},
      {"open-or-create read-only", Routine::OpenOrCreate, "abc", true, false, 261, "abc"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new name for each case keeps a read-only file of an earlier case out of the way.
    std::string rel = "F" + std::to_string(n++) + ".TXT";
    // The empty text makes no file at all, so the "missing" cases really start without one.
    if (*c.file || c.read_only) dir.Write(rel, c.file);
    if (c.read_only) MakeReadOnly(rel);
    int16_t h = OpenBy(lib, c.routine, "C:\\" + rel);
    EXPECT_EQ(h >= 0, c.opens);
    // 258 is 256 plus DOS code 2, file not found, and 261 is 256 plus 5, access denied.
    EXPECT_EQ(lib.LibError, c.lib_error);
    if (h >= 0) {
      EXPECT_TRUE(lib.handles.Contains(h));
      EXPECT_EQ(CloseFile(lib, h), 0);
      EXPECT_FALSE(lib.handles.Contains(h));
    }
    if (c.contents_after)
      EXPECT_EQ(dir.Read(rel), c.contents_after);
    else
      EXPECT_FALSE(HostExists(rel));
  }
  EXPECT_EQ(OpenRead(lib, 64, ""), -1);
  // An empty name gives the plain code 1, without the 256 that marks a DOS code.
  EXPECT_EQ(lib.LibError, 1);
  EXPECT_EQ(CreateFile(lib, 0, 64, ""), -1);
  EXPECT_EQ(lib.LibError, 1);
}

TEST_F(FileHandlesTest, FullRegistryClosesTheNewHandleAgain) {
  dir.Write("A.TXT", "x");
  // The registry takes numbers without asking DOS whether they are open. Starting at 1000 keeps
  // them apart from the small number that the real open receives.
  for (int16_t h = 1000; lib.handles.count() < HandleRegistry::kEntries; ++h) ASSERT_TRUE(lib.handles.Enter(h));
  EXPECT_EQ(OpenRead(lib, 64, "C:\\A.TXT"), -1);
  EXPECT_EQ(lib.LibError, -2);
  // DOS programs start with handles 0 to 4 in use, so 5 is the number the refused open would have
  // held.
  EXPECT_FALSE(fs().IsOpen(5));  // nothing left open
}

TEST_F(FileHandlesTest, CloseOfAHandleOpenedWithoutTheLibraryClosesItAndSaysSo) {
  dir.Write("A.TXT", "x");
  uint16_t h = 0;
  ASSERT_EQ(fs().Open("C:\\A.TXT", 0, h), platform::DosError::None);
  EXPECT_EQ(CloseFile(lib, static_cast<int16_t>(h)), -1);
  // The DOS close is carried out first and -2 only says that the registry did not know the handle.
  // The second close finds nothing open and shows DOS code 6, invalid handle.
  EXPECT_EQ(lib.LibError, -2);
  EXPECT_FALSE(fs().IsOpen(h));
  EXPECT_EQ(CloseFile(lib, static_cast<int16_t>(h)), -1);
  EXPECT_EQ(lib.LibError, 256 + 6);
}

// Decision on faults: OpenAppend steps back only over a final Ctrl-Z, never over another last
// byte such as an LF.
TEST_F(FileHandlesTest, DecisionOnFaultsAppendStepsBackOnlyOverAFinalCtrlZNotOverALastLf) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"A\r\n\x1A", "A\r\nB\r\n"},
      {"A\r\n", "A\r\nB\r\n"},
      {"", "B\r\n"},
      {"A\x1A" "B", "A\x1A" "BB\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    dir.Write("AP.TXT", c.before);
    int16_t h = OpenAppend(lib, 64, "C:\\AP.TXT");
    ASSERT_GE(h, 0);
    // After A CR LF Ctrl-Z the line goes to offset 3, over the mark. In the last case the final
    // byte is B, so the Ctrl-Z in the middle stays and the line follows at offset 3, the end.
    EXPECT_EQ(WriteLine(lib, h, "B"), 0);
    EXPECT_EQ(CloseFile(lib, h), 0);
    EXPECT_EQ(dir.Read("AP.TXT"), c.after);
  }
}

// The final Ctrl-Z is stepped over whatever sharing the append handle asks for, so that no end
// mark is left inside the file.
TEST_F(FileHandlesTest, AppendStepsBackOverTheEndMarkWithEverySharingMode) {
  // These are the DOS sharing modes in order: compatibility, deny all, deny write, deny read and
  // deny none.
  for (int16_t share : {0x00, 0x10, 0x20, 0x30, 0x40}) {
    SCOPED_TRACE("share " + std::to_string(share));
    dir.Write("AP.TXT", "A\r\n\x1A");
    int16_t h = OpenAppend(lib, share, "C:\\AP.TXT");
    ASSERT_GE(h, 0);
    EXPECT_EQ(WriteLine(lib, h, "B"), 0);
    EXPECT_EQ(CloseFile(lib, h), 0);
    EXPECT_EQ(dir.Read("AP.TXT"), "A\r\nB\r\n");
  }
}

TEST_F(FileHandlesTest, CloseWithEndMarkWritesCtrlZAndHandleSizeKeepsThePosition) {
  int16_t h = CreateFile(lib, 0, 64, "C:\\E.TXT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(WriteLine(lib, h, "hello"), 0);
  // Five letters plus CR and LF make 7.
  EXPECT_EQ(HandleSize(lib, h), 7);
  EXPECT_EQ(WriteLine(lib, h, "x"), 0);  // still at the end: HandleSize moved back
  EXPECT_EQ(CloseWithEndMark(lib, h), 0);
  // CloseWithEndMark adds the single Ctrl-Z after the 7 and 3 bytes of the two lines, 11 bytes in
  // all.
  EXPECT_EQ(dir.Read("E.TXT"), "hello\r\nx\r\n\x1A");
  EXPECT_EQ(HandleSize(lib, h), -1);
  EXPECT_EQ(lib.LibError, 256 + 6);
}

TEST_F(FileHandlesTest, ReopenedHandleNumberStartsWithAFreshLineWindow) {
  dir.Write("ONE.TXT", "first\r\nsecond\r\n");
  dir.Write("TWO.TXT", "other\r\n");
  int16_t h = OpenRead(lib, 64, "C:\\ONE.TXT");
  int16_t flag = 0;
  EXPECT_EQ(ReadLine(lib, h, flag), "first");
  // Closed behind the library's back: the window would be stale.
  uint16_t raw = static_cast<uint16_t>(h);
  ASSERT_EQ(fs().Close(raw), platform::DosError::None);
  lib.handles.Remove(h);
  int16_t again = OpenRead(lib, 64, "C:\\TWO.TXT");
  // DOS gives out the lowest free number, so the same one returns. With another number the test
  // would prove nothing about stale data.
  ASSERT_EQ(again, h);
  // A window left from ONE.TXT would answer "second" here.
  EXPECT_EQ(ReadLine(lib, again, flag), "other");
  EXPECT_EQ(CloseFile(lib, again), 0);
}

TEST_F(FileHandlesTest, DeviceErrorWinsOverTheDosCodeAndWriteProtectShowsTheDosCode) {
  dir.Write("A.TXT", "x");
  platform::DeviceFault fault;
  fault.error = platform::DeviceError::DataError;
  // 3Dh is the DOS function that opens a file, the call behind OpenRead.
  fault.function = 0x3D;
  machine.dos().faults().InjectDeviceError(fault);
  EXPECT_EQ(OpenRead(lib, 64, "C:\\A.TXT"), -1);
  EXPECT_EQ(lib.LibError, 4);  // the device code, not 256 + a DOS code
  EXPECT_FALSE(lib.handles.Contains(5));
  // A write-protected disk is device code 0: the DOS code of the failed call shows.
  fs().faults(2).write_protected = true;
  EXPECT_EQ(CreateFile(lib, 0, 64, "C:\\B.TXT"), -1);
  // DOS code 19 is the write-protect error.
  EXPECT_EQ(lib.LibError, 256 + 19);
}

}  // namespace
}  // namespace util
