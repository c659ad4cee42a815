// Create, open, close, read, write, seek and delete through interrupt 21h.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

class HandleServicesTest : public DosFixture {
 protected:
  void MakeReadOnly(const std::string& rel) { chmod((dir.path() + "/" + rel).c_str(), 0444); }
};

TEST_F(HandleServicesTest, OpenModesAgainstMissingExistingAndReadOnlyFiles) {
  dir.Write("PLAIN.TXT", "abc");
  dir.Write("RO.TXT", "abc");
  MakeReadOnly("RO.TXT");
  std::filesystem::create_directories(dir.path() + "/ADIR");
  struct Case {
    const char* name;
    uint8_t mode;
    int expected;  // >= 0: a handle; < 0: minus the DOS error
  } cases[] = {
      {"C:\\MISSING.TXT", 0x00, -2},  {"C:\\NODIR\\X.TXT", 0x00, -3},
      {"C:\\PLAIN.TXT", 0x00, 5},     {"C:\\PLAIN.TXT", 0x41, 5},
      {"C:\\PLAIN.TXT", 0x42, 5},     {"C:\\RO.TXT", 0x40, 5},
      {"C:\\RO.TXT", 0x41, -5},       {"C:\\RO.TXT", 0x42, -5},
      {"C:\\ADIR", 0x00, -5},         {"C:\\PLAIN.TXT", 0x03, -12},
      {"C:\\PLAIN.TXT", 0x70, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    int h = OpenDos(c.name, c.mode);
    EXPECT_EQ(h, c.expected);
    if (h >= 0) CloseDos(h);
  }
}

TEST_F(HandleServicesTest, CreateEmptiesExistingFileAndRefusesReadOnly) {
  dir.Write("OLD.TXT", "old contents");
  dir.Write("RO.TXT", "keep");
  MakeReadOnly("RO.TXT");
  int h = CreateDos("C:\\OLD.TXT");
  ASSERT_GE(h, 0);
  CloseDos(h);
  EXPECT_EQ(dir.Read("OLD.TXT"), "");
  EXPECT_EQ(CreateDos("C:\\RO.TXT"), -5);
  EXPECT_EQ(dir.Read("RO.TXT"), "keep");
  // A file created read-only still gives a handle that writes.
  h = CreateDos("C:\\NEWRO.TXT", 0x01);
  ASSERT_GE(h, 0);
  EXPECT_EQ(WriteDos(h, "data"), 4);
  CloseDos(h);
  EXPECT_EQ(dir.Read("NEWRO.TXT"), "data");
  EXPECT_EQ(OpenDos("C:\\NEWRO.TXT", 1), -5);
}

// Create gives an existing file the attributes it asks for, as it gives them to a new one.
TEST_F(HandleServicesTest, CreateOverAnExistingFileSetsTheAttributesAsked) {
  struct Case {
    uint16_t before, create, after;
  } cases[] = {{0x02, 0x00, 0x00}, {0x06, 0x20, 0x20}, {0x00, 0x02, 0x02}, {0x20, 0x01, 0x01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " created with " + std::to_string(c.create));
    dir.Write("AT.TXT", "old");
    ASSERT_EQ(fs().SetAttributes("C:\\AT.TXT", c.before), DosError::None);
    int h = CreateDos("C:\\AT.TXT", c.create);
    ASSERT_GE(h, 0);
    CloseDos(h);
    uint16_t attributes = 0xFFFF;
    ASSERT_EQ(fs().GetAttributes("C:\\AT.TXT", attributes), DosError::None);
    EXPECT_EQ(attributes, c.after);
    fs().SetAttributes("C:\\AT.TXT", 0);
  }
}

TEST_F(HandleServicesTest, BufferedWritesReachTheFileOnCloseSeekAndRead) {
  CloseDos(CreateDos("C:\\BUF.TXT"));
  int w = OpenDos("C:\\BUF.TXT", 0x42);
  ASSERT_GE(w, 0);
  EXPECT_EQ(WriteDos(w, "line one\r\n"), 10);
  int r = OpenDos("C:\\BUF.TXT", 0x40);
  ASSERT_GE(r, 0);
  EXPECT_EQ(ReadDos(r, 100), "line one\r\n");  // a read sees what another handle buffered
  EXPECT_EQ(WriteDos(w, "two"), 3);
  Registers s;
  s.ax = 0x4200;
  s.bx = static_cast<uint16_t>(w);
  s.dx = 5;
  s = Call(s);
  EXPECT_FALSE(s.carry());
  EXPECT_EQ(s.ax, 5);
  EXPECT_EQ(dir.Read("BUF.TXT"), "line one\r\ntwo");  // the seek flushed
  EXPECT_EQ(WriteDos(w, "ONE"), 3);
  CloseDos(w);
  EXPECT_EQ(dir.Read("BUF.TXT"), "line ONE\r\ntwo");
  CloseDos(r);
}

TEST_F(HandleServicesTest, ReadAheadNeverHidesAWriteThroughAnotherHandle) {
  dir.Write("RA.TXT", "aaaaaaaaaa");
  int r = OpenDos("C:\\RA.TXT", 0x40);
  int w = OpenDos("C:\\RA.TXT", 0x41);
  EXPECT_EQ(ReadDos(r, 2), "aa");  // the reader has read ahead
  EXPECT_EQ(WriteDos(w, "bbbb"), 4);
  EXPECT_EQ(ReadDos(r, 4), "bbaa");
  uint32_t position = 0;
  fs().Seek(static_cast<uint16_t>(w), 0, 3, position);
  EXPECT_EQ(WriteDos(w, ""), 0);  // cut to three bytes through the writer
  fs().Seek(static_cast<uint16_t>(r), 0, 0, position);
  EXPECT_EQ(ReadDos(r, 10), "bbb");
  CloseDos(w);
  CloseDos(r);
}

// A read that the bytes read ahead would serve still meets a write that another handle holds
// in its buffer (the reader's flush is skipped only while its bytes read ahead stand), and a
// handle that reads and writes sees its own buffered bytes.
TEST_F(HandleServicesTest, AReadWithinTheBytesReadAheadSeesEveryBufferedWrite) {
  dir.Write("RB.TXT", "0123456789");
  int r = OpenDos("C:\\RB.TXT", 0x40);
  int w = OpenDos("C:\\RB.TXT", 0x42);
  EXPECT_EQ(ReadDos(r, 2), "01");  // bytes 0-9 read ahead
  uint32_t position = 0;
  fs().Seek(static_cast<uint16_t>(w), 0, 6, position);
  EXPECT_EQ(WriteDos(w, "zz"), 2);  // held in the writer's buffer
  EXPECT_EQ(ReadDos(r, 3), "234");
  EXPECT_EQ(ReadDos(r, 5), "5zz89");
  // The writer reads on from its position past its own buffered bytes, then reads them.
  EXPECT_EQ(ReadDos(w, 2), "89");
  EXPECT_EQ(WriteDos(w, "!"), 1);
  fs().Seek(static_cast<uint16_t>(w), 0, 5, position);
  EXPECT_EQ(ReadDos(w, 10), "5zz89!");
  EXPECT_EQ(ReadDos(r, 5), "!");
  CloseDos(w);
  CloseDos(r);
}

TEST_F(HandleServicesTest, SeekFromEachOriginAndWriteOfNothingTruncates) {
  dir.Write("S.TXT", "0123456789");
  int h = OpenDos("C:\\S.TXT", 2);
  ASSERT_GE(h, 0);
  struct Case {
    uint8_t whence;
    int32_t offset;
    uint32_t expected;
  } cases[] = {{0, 3, 3}, {1, 2, 5}, {2, 0, 10}, {2, -1, 9}, {1, -9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.whence) + "/" + std::to_string(c.offset));
    uint32_t position = 0;
    EXPECT_EQ(fs().Seek(static_cast<uint16_t>(h), c.whence, c.offset, position), DosError::None);
    EXPECT_EQ(position, c.expected);
  }
  uint32_t position = 0;
  fs().Seek(static_cast<uint16_t>(h), 0, 4, position);
  EXPECT_EQ(WriteDos(h, ""), 0);
  CloseDos(h);
  EXPECT_EQ(dir.Read("S.TXT"), "0123");
}

TEST_F(HandleServicesTest, FullDiskGivesShortWriteAndDeleteGivesSpaceBack) {
  fs().faults(2).quota_free_bytes = 10;
  int h = CreateDos("C:\\FULL.TXT");
  ASSERT_GE(h, 0);
  EXPECT_EQ(WriteDos(h, "123456"), 6);
  EXPECT_EQ(WriteDos(h, "abcdef"), 4);
  EXPECT_EQ(WriteDos(h, "x"), 0);
  CloseDos(h);
  EXPECT_EQ(dir.Read("FULL.TXT"), "123456abcd");
  EXPECT_EQ(ByName(0x41, "C:\\FULL.TXT"), 0);
  EXPECT_EQ(*fs().faults(2).quota_free_bytes, 10u);
}

// A host write that fails while buffered bytes go out early (on a seek, before a service by
// name, when the date is set) is not lost: close reports it.
TEST_F(HandleServicesTest, CloseReportsAWriteThatFailedWhenAnEarlierCallFlushed) {
  ASSERT_EQ(symlink("/dev/full", (dir.path() + "/FULL.DAT").c_str()), 0);
  dir.Write("OTHER.TXT", "x");
  enum class Early { Seek, ServiceByName, SetDate };
  struct Case {
    const char* what;
    Early flush;
  } cases[] = {{"seek", Early::Seek}, {"service by name", Early::ServiceByName}, {"set date", Early::SetDate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int h = OpenDos("C:\\FULL.DAT", 0x41);
    ASSERT_GE(h, 0);
    EXPECT_EQ(WriteDos(h, "lost?"), 5);  // buffered
    uint32_t position = 0;
    switch (c.flush) {
      case Early::Seek: fs().Seek(static_cast<uint16_t>(h), 0, 0, position); break;
      case Early::ServiceByName: ByName(0x43, "C:\\OTHER.TXT"); break;
      case Early::SetDate: fs().SetFileTime(static_cast<uint16_t>(h), 0, 0x21); break;
    }
    EXPECT_EQ(CloseDos(h), -static_cast<int>(DosError::HandleDiskFull));
  }
}

TEST_F(HandleServicesTest, InjectedDriveFaultsRaiseTheCriticalErrorInterrupt) {
  std::vector<uint16_t> seen;  // AH << 8 | device code
  machine.Hook(0x24, "test handler", [&](Registers& r) {
    seen.push_back(static_cast<uint16_t>((r.ah() << 8) | (r.di & 0xFF)));
    r.set_al(3);  // Fail
  });
  dir.Write("F.TXT", "x");
  fs().faults(2).write_protected = true;
  EXPECT_EQ(CreateDos("C:\\NEW.TXT"), -19);
  EXPECT_EQ(ByName(0x41, "C:\\F.TXT"), -19);
  int h = OpenDos("C:\\F.TXT", 0);
  EXPECT_GE(h, 0);  // reading is allowed
  CloseDos(h);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0] & 0xFF, 0);  // write protect
  EXPECT_TRUE(seen[0] & 0x0100);  // while writing
  fs().faults(2).write_protected = false;
  fs().faults(2).not_ready = true;
  EXPECT_EQ(OpenDos("C:\\F.TXT", 0), -21);
  EXPECT_EQ(seen.back() & 0xFF, 2);  // drive not ready
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/NEW.TXT"));
}

TEST_F(HandleServicesTest, SharingModesDecideWhetherASecondOpenIsAllowed) {
  dir.Write("SH.TXT", "x");
  struct Case {
    uint8_t first, second;
    int expected_error;  // 0 or a DOS code
  } cases[] = {
      {0x40, 0x40, 0},  {0x40, 0x42, 0},  {0x10, 0x40, 32}, {0x20, 0x41, 32},
      {0x20, 0x40, 0},  {0x30, 0x40, 32}, {0x30, 0x41, 0},  {0x00, 0x00, 0},
      {0x02, 0x40, 32}, {0x00, 0x20, 0},  {0x42, 0x20, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    int a = OpenDos("C:\\SH.TXT", c.first);
    ASSERT_GE(a, 0);
    int b = OpenDos("C:\\SH.TXT", c.second);
    EXPECT_EQ(b < 0 ? -b : 0, c.expected_error);
    if (b >= 0) CloseDos(b);
    CloseDos(a);
  }
}

TEST_F(HandleServicesTest, HandlesRunOutAtTheFilesLimit) {
  dir.Write("A.TXT", "x");
  std::vector<int> handles;
  int h;
  while ((h = OpenDos("C:\\A.TXT", 0x40)) >= 0) handles.push_back(h);
  EXPECT_EQ(h, -4);
  EXPECT_EQ(handles.size(), machine.profile().files_limit - 5u);
  EXPECT_EQ(handles.front(), 5);
  CloseDos(handles[3]);
  EXPECT_EQ(OpenDos("C:\\A.TXT", 0x40), handles[3]);  // the lowest free handle again
  EXPECT_EQ(CloseDos(200), -6);
}

TEST_F(HandleServicesTest, DeleteRemovesFilesButNotDirectoriesReadOnlyOrOpenFiles) {
  dir.Write("D.TXT", "x");
  dir.Write("RO.TXT", "x");
  MakeReadOnly("RO.TXT");
  dir.Write("OPEN.TXT", "x");
  std::filesystem::create_directories(dir.path() + "/SUBDIR");
  int h = OpenDos("C:\\OPEN.TXT", 0x40);
  struct Case {
    const char* name;
    int expected;
  } cases[] = {{"C:\\d.txt", 0},       {"C:\\D.TXT", -2},   {"C:\\RO.TXT", -5},
               {"C:\\SUBDIR", -5},     {"C:\\*.TXT", -2},   {"C:\\NODIR\\X", -3},
               {"C:\\OPEN.TXT", -32},  {"C:\\NUL", -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ByName(0x41, c.name), c.expected);
  }
  CloseDos(h);
}

}  // namespace
}  // namespace platform
