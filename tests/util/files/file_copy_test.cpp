// CopyFile and AppendFile: attributes and dates, Ctrl-Z, the same file, devices, a full disk.
#include "util/files/file_copy.h"

#include <sys/stat.h>
#include <utime.h>

#include "platform/dos/dos_kernel.h"
#include "platform/filesystem/file_attributes.h"
#include "tests/util/files/files_fixture.h"

namespace util {
namespace {

// Checks whole-file copying and appending by return value, LibError and the bytes left in the host
// directory. The tests prepare files on the host side, call the library with DOS names and read
// the result back on the host side again. Faults and interrupt hooks stand in for a full disk and
// a printer.
class FileCopyTest : public FilesFixture {
 protected:
  time_t MTime(const std::string& rel) {
    struct stat st {};
    stat(Host(rel).c_str(), &st);
    return st.st_mtime;
  }
  uint16_t Attributes(const std::string& dos) {
    uint16_t a = 0;
    fs().GetAttributes(dos, a);
    return a;
  }
};

TEST_F(FileCopyTest, CopyKeepsAttributesAndDate) {
  dir.Write("SRC.TXT", "contents");
  // DOS keeps file times in steps of two seconds, so an odd second could not come back unchanged.
  struct utimbuf t {1000000000, 1000000000};  // 2001, an even second
  utime(Host("SRC.TXT").c_str(), &t);
  ASSERT_EQ(fs().SetAttributes("C:\\SRC.TXT", 0x01 | 0x02), platform::DosError::None);
  EXPECT_EQ(CopyFile(lib, "C:\\SRC.TXT", "C:\\DST.TXT"), 0);
  EXPECT_EQ(lib.LibError, 0);
  EXPECT_EQ(dir.Read("DST.TXT"), "contents");
  // The mask keeps read-only, hidden and system and leaves out the archive bit. Read-only 1 plus
  // hidden 2 gives 3, so the system bit must be clear.
  EXPECT_EQ(Attributes("C:\\DST.TXT") & 0x07, 0x03);
  EXPECT_EQ(MTime("DST.TXT"), 1000000000);
}

TEST_F(FileCopyTest, MissingSourceCreatesNoDestination) {
  EXPECT_EQ(CopyFile(lib, "C:\\NONE.TXT", "C:\\DST.TXT"), -1);
  // 258 is 256 plus DOS code 2, file not found. Codes of DOS calls are reported with 256 added,
  // while the library's own, such as the -1 for an empty name, are not.
  EXPECT_EQ(lib.LibError, 258);
  EXPECT_FALSE(HostExists("DST.TXT"));
  EXPECT_EQ(CopyFile(lib, "", "C:\\DST.TXT"), -1);
  EXPECT_EQ(lib.LibError, -1);
  EXPECT_EQ(AppendFile(lib, 1, "C:\\NONE.TXT", ""), -1);
  // The source is missing too, but the empty destination decides the code: -1 and not 258.
  EXPECT_EQ(lib.LibError, -1);
}

TEST_F(FileCopyTest, SameFileIsRefusedUnderAnyOfItsNames) {
  std::filesystem::create_directories(Host("WORK"));
  dir.Write("WORK/SELF.TXT", "keep me\r\n\x1A");
  ASSERT_EQ(fs().ChangeDirectory("C:\\WORK"), platform::DosError::None);
  struct Case {
    const char* source;
    const char* destination;
  } cases[] = {
      {"C:\\WORK\\SELF.TXT", "C:\\WORK\\SELF.TXT"},
      {"C:\\WORK\\SELF.TXT", "c:\\work\\self.txt"},
      {"SELF.TXT", "C:\\WORK\\SELF.TXT"},
      {"C:\\WORK\\..\\WORK\\SELF.TXT", "c:/work/./Self.Txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
    EXPECT_EQ(CopyFile(lib, c.source, c.destination), -1);
    EXPECT_EQ(lib.LibError, 256 + 5);
    EXPECT_EQ(AppendFile(lib, 1, c.source, c.destination), -1);
    // The text ends in Ctrl-Z, which an append with ctrl_z 1 would overwrite, so unchanged bytes
    // show that neither call touched the file.
    EXPECT_EQ(dir.Read("WORK/SELF.TXT"), "keep me\r\n\x1A");
  }
}

TEST_F(FileCopyTest, SameFileThroughALinkIsRefusedBySharing) {
  dir.Write("SELF.TXT", "keep me");
  std::filesystem::create_hard_link(Host("SELF.TXT"), Host("HARD.TXT"));
  std::filesystem::create_symlink(Host("SELF.TXT"), Host("SOFT.TXT"));
  for (const char* other : {"C:\\HARD.TXT", "C:\\SOFT.TXT"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(CopyFile(lib, "C:\\SELF.TXT", other), -1);
    // The two names differ even as full paths, so comparing paths cannot catch this. The refusal
    // is DOS code 32, a sharing violation, where equal paths give 5.
    EXPECT_EQ(lib.LibError, 256 + 32);
    EXPECT_EQ(AppendFile(lib, 1, "C:\\SELF.TXT", other), -1);
    EXPECT_EQ(lib.LibError, 256 + 32);
    EXPECT_EQ(dir.Read("SELF.TXT"), "keep me");
  }
}

TEST_F(FileCopyTest, AppendCtrlZRules) {
  struct Case {
    const char* label;
    const char* destination;  // nullptr: missing
    int16_t ctrl_z;
    const char* after;
  } cases[] = {
      {"ctrlZ 1 replaces a final Ctrl-Z", "A\r\n\x1A", 1, "A\r\nB\r\n\x1A"},
      {"ctrlZ 0 keeps it between", "A\r\n\x1A", 0, "A\r\n\x1A" "B\r\n\x1A"},
      {"no Ctrl-Z at the end", "A\r\n", 1, "A\r\nB\r\n\x1A"},
      {"empty destination", "", 1, "B\r\n\x1A"},
      {"missing destination", nullptr, 1, "B\r\n\x1A"},
  };
  dir.Write("SRC.TXT", "B\r\n\x1A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts without a destination, or the result of the previous one would stand in for
    // the missing file.
    std::filesystem::remove(Host("DST.TXT"));
    if (c.destination) dir.Write("DST.TXT", c.destination);
    // With the four bytes A CR LF Ctrl-Z, ctrl_z 1 puts the source at offset 3, over the mark, and
    // ctrl_z 0 puts it at offset 4, behind it.
    EXPECT_EQ(AppendFile(lib, c.ctrl_z, "C:\\SRC.TXT", "C:\\DST.TXT"), 0);
    EXPECT_EQ(dir.Read("DST.TXT"), c.after);
  }
}

TEST_F(FileCopyTest, DecisionOnFaultsFullDiskCopyStopsWith10AndTakesNoSourceDate) {
  dir.Write("BIG.TXT", std::string(100000, 'x'));
  struct utimbuf t {1000000000, 1000000000};
  utime(Host("BIG.TXT").c_str(), &t);
  // Index 2 is drive C, counted from A as 0. Of the 100000 bytes only 70000 fit, and the cut file
  // stays on the disk.
  fs().faults(2).quota_free_bytes = 70000;
  EXPECT_EQ(CopyFile(lib, "C:\\BIG.TXT", "C:\\CUT.TXT"), -1);
  EXPECT_EQ(lib.LibError, 10);
  EXPECT_EQ(dir.Read("CUT.TXT").size(), 70000u);
  EXPECT_NE(MTime("CUT.TXT"), 1000000000);  // a cut copy must not pass for the source
}

TEST_F(FileCopyTest, AppendOntoAPrinterSwitchesItToRawModeAndBack) {
  dir.Write("SRC.TXT", "print me");
  std::vector<uint16_t> raw_calls;
  platform::FarPtr dos_vector{};
  // The spy captures dos_vector by reference because it gets its value only when Hook returns. It
  // must pass each call on, or no DOS function would work while it is in place.
  dos_vector = machine.Hook(0x21, "ioctl spy", [&](platform::Registers& r) {
    // Function 4401h sets the device information held in DX, where bit 0x20 means raw mode.
    if (r.ax == 0x4401) raw_calls.push_back(r.dx);
    machine.CallInterruptHandler(dos_vector, r);
  });
  std::string printed;
  machine.Hook(0x17, "printer", [&](platform::Registers& r) {
    if (r.ah() == 0) printed.push_back(static_cast<char>(r.al()));
    // The printer status 0x90 means selected and not busy, so the character counts as printed.
    r.set_ah(0x90);
  });
  EXPECT_EQ(AppendFile(lib, 1, "C:\\SRC.TXT", "LPT1"), 0);
  EXPECT_EQ(printed, "print me");
  ASSERT_EQ(raw_calls.size(), 2u);
  EXPECT_TRUE(raw_calls[0] & 0x20);
  EXPECT_FALSE(raw_calls[1] & 0x20);
}

}  // namespace
}  // namespace util
