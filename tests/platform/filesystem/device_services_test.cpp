// Character devices, device information, record locks, attributes, rename, dates and drives.
#include <sys/stat.h>

#include <filesystem>

#include "tests/platform/filesystem/dos_fixture.h"

namespace platform {
namespace {

// The tests make DOS calls through the fixture and look at registers, host files or hooked
// interrupts. The helpers that return an int give a DOS error as a negative number, so -2 is error
// 2.
class DeviceServicesTest : public DosFixture {
 protected:
  // Function 44h takes the subfunction in AL, the handle in BX and, for setting, the device
  // information in DX.
  Registers Ioctl(uint8_t al, int handle, uint16_t dx = 0) {
    Registers r;
    r.set_ah(0x44);
    r.set_al(al);
    r.bx = static_cast<uint16_t>(handle);
    r.dx = dx;
    return Call(r);
  }
};

TEST_F(DeviceServicesTest, DevicesAreFoundUnderAnyDirectoryAndExtension) {
  struct Case {
    const char* name;
    // Bit 7 marks a character device, bits 0 and 1 the console's input and output, bit 2 NUL and
    // bit 3 the clock. So NUL is C4h and CLOCK$ is C8h.
    uint16_t info;  // bits 0-7 of the device information word
  } cases[] = {
      {"NUL", 0xC4},           {"C:\\NODIR\\nul.txt", 0xC4}, {"CON", 0xD3},
      {"c:\\x\\Con.Dat", 0xD3}, {"PRN", 0xC0},               {"LPT2.PRN", 0xC0},
      {"AUX", 0xC0},           {"COM3", 0xC0},               {"CLOCK$", 0xC8},
      {"EMMXXXX0", 0xC0},
  };
  // A printer that takes every byte.
  machine.Hook(0x17, "ready printer", [](Registers& r) { r.set_ah(0x90); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int h = OpenDos(c.name, 0x02);
    ASSERT_GE(h, 0);
    Registers r = Ioctl(0x00, h);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(r.dx & 0xFF, c.info);
    EXPECT_EQ(WriteDos(h, "bytes"), 5);
    CloseDos(h);
  }
  // A device name must not leave a host file behind, even when it was opened for writing.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/NUL"));
}

TEST_F(DeviceServicesTest, ConsoleWritesGoThroughInterrupt29h) {
  std::string shown;
  // DOS hands over one character at a time in AL, so the hook collects the text in the order it
  // was written.
  machine.Hook(0x29, "fast console", [&](Registers& r) { shown.push_back(static_cast<char>(r.al())); });
  int h = OpenDos("CON", 0x01);
  EXPECT_EQ(WriteDos(h, "Hi\r\n"), 4);
  EXPECT_EQ(WriteDos(1, "out"), 3);  // standard output is CON
  EXPECT_EQ(shown, "Hi\r\nout");
  CloseDos(h);
}

TEST_F(DeviceServicesTest, PrinterWritesGoThroughTheBiosAndErrorsRaiseInterrupt24h) {
  std::string printed;
  uint8_t status = 0x90;  // selected, not busy
  // Function 0 prints the character in AL. With the out-of-paper bit 20h set the hook prints
  // nothing, but still returns the status in AH.
  machine.Hook(0x17, "printer", [&](Registers& r) {
    if (r.ah() == 0 && !(status & 0x20)) printed.push_back(static_cast<char>(r.al()));
    r.set_ah(status);
  });
  std::vector<uint16_t> critical;
  machine.Hook(0x24, "handler", [&](Registers& r) {
    // The critical error handler gets its flags in AH and the error code in the low byte of DI;
    // both are packed into one word for the checks below.
    critical.push_back(static_cast<uint16_t>((r.ah() << 8) | (r.di & 0xFF)));
    // Answer 3 means fail the call, so the write comes back with an error instead of being
    // retried.
    r.set_al(3);
  });
  int h = OpenDos("LPT1", 0x01);
  EXPECT_EQ(Ioctl(0x07, h).al(), 0xFF);
  EXPECT_EQ(WriteDos(h, "ok"), 2);
  EXPECT_EQ(printed, "ok");
  status = 0x20 | 0x08;  // out of paper
  EXPECT_EQ(Ioctl(0x07, h).al(), 0x00);
  // Error 28 is the extended form of critical error 9, out of paper: the critical codes are
  // shifted up by 19.
  EXPECT_EQ(WriteDos(h, "x"), -28);
  ASSERT_EQ(critical.size(), 1u);
  EXPECT_EQ(critical[0] & 0xFF, 9);     // out of paper
  EXPECT_TRUE(critical[0] & 0x8000);    // a character device
  CloseDos(h);
}

TEST_F(DeviceServicesTest, DeviceInformationOfFilesAndRawMode) {
  dir.Write("F.TXT", "x");
  int f = OpenDos("C:\\F.TXT", 0x02);
  Registers r = Ioctl(0x00, f);
  // The low bits hold the drive counted from 0, so C is 2, and bit 6 stays set until the file is
  // written: 42h becomes 02h after the write.
  EXPECT_EQ(r.dx, 0x0042);  // drive C, not written
  WriteDos(f, "y");
  EXPECT_EQ(Ioctl(0x00, f).dx, 0x0002);
  EXPECT_TRUE(Ioctl(0x01, f, 0x20).carry());  // a file has no raw mode
  EXPECT_EQ(Ioctl(0x07, f).al(), 0xFF);
  CloseDos(f);
  int d = OpenDos("PRN", 0x01);
  // A0h is the device bit 80h with the raw mode bit 20h.
  EXPECT_FALSE(Ioctl(0x01, d, 0x00A0).carry());
  EXPECT_TRUE(Ioctl(0x00, d).dx & 0x20);
  EXPECT_TRUE(Ioctl(0x01, d, 0x0120).carry());  // DH must be 0
  CloseDos(d);
  EXPECT_TRUE(Ioctl(0x00, 99).carry());
  // Error 6 is an invalid handle.
  EXPECT_EQ(Ioctl(0x00, 99).ax, 6);
}

TEST_F(DeviceServicesTest, ExpandedMemoryManagerDeviceIsReady) {
  int h = OpenDos("EMMXXXX0", 0x00);
  ASSERT_GE(h, 0);
  EXPECT_EQ(Ioctl(0x07, h).al(), 0xFF);
  CloseDos(h);
}

// A version of 0 means a machine without expanded memory. Programs look for the manager by opening
// its device name, so the name has to disappear with it.
class NoEmsTest : public DosFixture {
 protected:
  NoEmsTest() : DosFixture([](MachineProfile& p) { p.ems_version = 0; }) {}
};

TEST_F(NoEmsTest, WithoutAManagerEmmxxxx0IsAnOrdinaryMissingFile) {
  EXPECT_EQ(OpenDos("EMMXXXX0", 0x00), -2);
}

TEST_F(DeviceServicesTest, RecordLocksActBetweenHandlesOfOneMachine) {
  dir.Write("R.DAT", std::string(100, 'r'));
  // Mode 42h is read and write with deny none, so the second open is not refused and the locks
  // alone decide what follows.
  int a = OpenDos("C:\\R.DAT", 0x42);
  int b = OpenDos("C:\\R.DAT", 0x42);
  // The offset goes in CX:DX and the length in SI:DI, high words first. Unlike the fixture's
  // helpers, this returns the error as a positive number.
  auto lock = [&](uint8_t al, int h, uint32_t offset, uint32_t length) {
    Registers r;
    r.set_ah(0x5C);
    r.set_al(al);
    r.bx = static_cast<uint16_t>(h);
    r.cx = static_cast<uint16_t>(offset >> 16);
    r.dx = static_cast<uint16_t>(offset);
    r.si = static_cast<uint16_t>(length >> 16);
    r.di = static_cast<uint16_t>(length);
    r = Call(r);
    return r.carry() ? static_cast<int>(r.ax) : 0;
  };
  // Handle a now holds bytes 10 to 19. The next request, 15 to 24, overlaps it, while 20 to 24
  // begins just behind it.
  EXPECT_EQ(lock(0, a, 10, 10), 0);
  EXPECT_EQ(lock(0, b, 15, 10), 33);  // overlaps
  EXPECT_EQ(lock(0, a, 19, 1), 33);   // also for the holder
  EXPECT_EQ(lock(0, b, 20, 5), 0);    // touching is no overlap
  EXPECT_EQ(ReadDos(b, 12), "error 33");  // 0-11 reaches into a's lock
  EXPECT_EQ(ReadDos(a, 10), std::string(10, 'r'));  // the holder reads its own range
  EXPECT_EQ(lock(1, a, 10, 5), 33);   // an unlock must match a lock exactly
  EXPECT_EQ(lock(1, a, 10, 10), 0);
  CloseDos(b);  // a close releases the handle's locks
  // Bytes 20 to 24 were locked by b, so this succeeds because closing b has released them.
  EXPECT_EQ(lock(0, a, 20, 5), 0);
  CloseDos(a);
}

class NoShareTest : public DosFixture {
 protected:
  NoShareTest() : DosFixture([](MachineProfile& p) { p.share_installed = false; }) {}
};

TEST_F(NoShareTest, WithoutShareLocksAnswerError1AndSharingIsNotEnforced) {
  dir.Write("R.DAT", "x");
  // With SHARE, deny all (10h) would make the second open fail.
  int a = OpenDos("C:\\R.DAT", 0x12);  // deny all, ignored without SHARE
  int b = OpenDos("C:\\R.DAT", 0x40);
  EXPECT_GE(b, 0);
  Registers r;
  r.ax = 0x5C00;
  r.bx = static_cast<uint16_t>(a);
  r.di = 1;
  r = Call(r);
  EXPECT_TRUE(r.carry());
  // Error 1 is an invalid function: without SHARE the lock call does not exist.
  EXPECT_EQ(r.ax, 1);
  CloseDos(a);
  CloseDos(b);
}

TEST_F(DeviceServicesTest, AttributesMapReadOnlyToTheWriteBitAndKeepTheOthers) {
  dir.Write("A.TXT", "x");
  std::string host = dir.path() + "/A.TXT";
  // The cases run in order on one file. Only bit 01h, read-only, touches the host's write bit;
  // hidden, system and archive must be kept elsewhere, as the next read has to return them.
  struct Case {
    uint16_t set;
    uint16_t get;
    bool host_writable;
  } cases[] = {{0x01, 0x01, false}, {0x00, 0x00, true}, {0x02, 0x02, true},
               {0x06, 0x06, true},  {0x27, 0x27, false}, {0x20, 0x20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(ByName(0x43, "C:\\A.TXT", 1, c.set), 0);
    PutName(kNameSeg, "C:\\A.TXT");
    Registers r;
    r.ax = 0x4300;
    r.ds = kNameSeg;
    r = Call(r);
    EXPECT_EQ(r.cx, c.get);
    struct stat st {};
    stat(host.c_str(), &st);
    EXPECT_EQ((st.st_mode & S_IWUSR) != 0, c.host_writable);
  }
  // The directory bit 10h cannot be set by a program, so the call is refused with access denied.
  EXPECT_EQ(ByName(0x43, "C:\\A.TXT", 1, 0x10), -5);
  EXPECT_EQ(ByName(0x43, "C:\\NONE.TXT", 0), -2);
  std::filesystem::create_directories(dir.path() + "/DIR");
  PutName(kNameSeg, "C:\\DIR");
  Registers r;
  r.ax = 0x4300;
  r.ds = kNameSeg;
  EXPECT_EQ(Call(r).cx, 0x10);
  // A read-only directory keeps its bit for DOS and still takes new files.
  EXPECT_EQ(ByName(0x43, "C:\\DIR", 1, 0x01), 0);
  PutName(kNameSeg, "C:\\DIR");
  // 11h is the directory bit 10h with the read-only bit 01h.
  EXPECT_EQ(Call(r).cx, 0x11);
  int h = CreateDos("C:\\DIR\\NEW.TXT");
  EXPECT_GE(h, 0);
  CloseDos(h);
}

TEST_F(DeviceServicesTest, RenameFollowsDosRules) {
  dir.Write("R/OLD.TXT", "x");
  dir.Write("R/TAKEN.TXT", "y");
  std::filesystem::create_directories(dir.path() + "/S");
  // The old name is passed through DS and the new one through ES, so they lie in two segments.
  auto rename = [&](const std::string& from, const std::string& to) {
    PutName(kNameSeg, from);
    PutName(kName2Seg, to);
    Registers r;
    r.set_ah(0x56);
    r.ds = kNameSeg;
    r.es = kName2Seg;
    r = Call(r);
    return r.carry() ? -static_cast<int>(r.ax) : 0;
  };
  EXPECT_EQ(rename("C:\\R\\OLD.TXT", "C:\\R\\TAKEN.TXT"), -5);
  EXPECT_EQ(rename("C:\\R\\OLD.TXT", "C:\\R\\taken.txt"), -5);  // differs only in case
  EXPECT_EQ(rename("C:\\R\\OLD.TXT", "C:\\S\\NEW.TXT"), 0);     // across directories
  EXPECT_EQ(dir.Read("S/NEW.TXT"), "x");
  // The target exists, but it is the source itself, so this is no clash; the host name has to take
  // the new case.
  EXPECT_EQ(rename("C:\\S\\NEW.TXT", "C:\\S\\New.Txt"), 0);     // a new case for itself
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/S/New.Txt"));
  EXPECT_EQ(rename("C:\\S\\NONE.TXT", "C:\\S\\X.TXT"), -2);
  // Wildcards are not expanded: the call answers file not found.
  EXPECT_EQ(rename("C:\\S\\*.TXT", "C:\\S\\X.TXT"), -2);
  EXPECT_EQ(rename("C:\\S", "C:\\S\\INSIDE"), -5);  // a directory into itself is refused
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/S"));
}

TEST_F(DeviceServicesTest, FileDateAndTimeSetByHandleSurviveBufferedWritesAndClose) {
  int h = CreateDos("C:\\T.TXT");
  WriteDos(h, "before");
  // DOS packs the time as hours, minutes and two-second steps, so this is 10:30:10. The date
  // counts years from 1980: 3 February 2001.
  uint16_t time = (10 << 11) | (30 << 5) | 5, date = ((2001 - 1980) << 9) | (2 << 5) | 3;
  // The time is set between two writes, so neither the bytes still buffered nor the later write
  // and the close may replace it with the present.
  ASSERT_EQ(fs().SetFileTime(static_cast<uint16_t>(h), time, date), DosError::None);
  WriteDos(h, " after");
  uint16_t t = 0, d = 0;
  ASSERT_EQ(fs().GetFileTime(static_cast<uint16_t>(h), t, d), DosError::None);
  EXPECT_EQ(t, time);
  EXPECT_EQ(d, date);
  CloseDos(h);
  // A new handle shows that the time was kept with the file and not just with the old handle.
  h = OpenDos("C:\\T.TXT", 0);
  ASSERT_EQ(fs().GetFileTime(static_cast<uint16_t>(h), t, d), DosError::None);
  EXPECT_EQ(t, time);
  EXPECT_EQ(d, date);
  EXPECT_EQ(ReadDos(h, 50), "before after");
  CloseDos(h);
}

TEST_F(DeviceServicesTest, FreeSpaceDrivesAndCurrentDisk) {
  Registers r;
  r.set_ah(0x36);
  r.set_dl(0);
  r = Call(r);
  // FFFFh in AX is the answer for an invalid drive.
  EXPECT_NE(r.ax, 0xFFFF);
  EXPECT_EQ(r.cx, 512);
  // The quota is seven clusters of 64 sectors of 512 bytes and 100 bytes more. The remainder fills
  // no cluster, so BX must be 7. This index counts drives from 0, so 2 is C.
  fs().faults(2).quota_free_bytes = 64 * 512 * 7 + 100;
  r = Registers{};
  r.set_ah(0x36);
  // Function 36h counts from 1, with 0 for the current drive, so C is 3 here. Functions 19h and
  // 0Eh count from 0, where C is 2.
  r.set_dl(3);
  EXPECT_EQ(Call(r).bx, 7);
  r = Registers{};
  r.set_ah(0x36);
  r.set_dl(4);  // D: is not mapped
  EXPECT_EQ(Call(r).ax, 0xFFFF);
  r = Registers{};
  r.set_ah(0x19);
  EXPECT_EQ(Call(r).al(), 2);
  r = Registers{};
  r.set_ah(0x0E);
  r.set_dl(0);  // A: is not mapped: the current drive stays
  // AL returns the number of drive letters, not whether the change worked; the call to 19h that
  // follows shows that C is still current.
  EXPECT_EQ(Call(r).al(), 5);
  r = Registers{};
  r.set_ah(0x19);
  EXPECT_EQ(Call(r).al(), 2);
}

TEST_F(DeviceServicesTest, DirectoryServices) {
  struct Case {
    uint8_t ah;
    const char* name;
    // The cases form one sequence and depend on their order: NEWDIR is made, entered, cannot be
    // removed while it is current (error 16), and goes after the change to the root.
    int expected;
  } cases[] = {
      {0x39, "C:\\NEWDIR", 0},     {0x39, "C:\\NEWDIR", -5},   {0x39, "C:\\NO\\SUB", -3},
      {0x3B, "C:\\newdir", 0},     {0x3A, "C:\\NEWDIR", -16},  {0x3B, "\\", 0},
      {0x3A, "C:\\", -5},          {0x3A, "C:\\NEWDIR", 0},    {0x3A, "C:\\NEWDIR", -3},
      {0x3B, "C:\\NEWDIR", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ah) + " " + c.name);
    EXPECT_EQ(ByName(c.ah, c.name), c.expected);
  }
  dir.Write("FULL/F.TXT", "x");
  // A directory that still holds a file is refused with error 5.
  EXPECT_EQ(ByName(0x3A, "C:\\FULL"), -5);
}

}  // namespace
}  // namespace platform
