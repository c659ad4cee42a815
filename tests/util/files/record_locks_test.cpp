// Record locks: lock numbers, the table's limit, release by number and handle, no SHARE.
#include "util/files/record_locks.h"

#include "tests/util/files/files_fixture.h"
#include "util/files/file_handles.h"

namespace util {
namespace {

class RecordLocksTest : public FilesFixture {
 protected:
  // Big enough for the ranges both table tests lock: the highest byte asked for is 900, and the
  // 100-byte records used end at byte 299.
  RecordLocksTest() { dir.Write("DATA.DAT", std::string(1000, 'd')); }
};

TEST_F(RecordLocksTest, LocksAreNumberedAndTheSixtyFourthFails) {
  int16_t h = OpenOrCreate(lib, 0, 64, "C:\\DATA.DAT");
  ASSERT_GE(h, 0);
  // Ranges 10-14, 20-24 and so on up to 630-634 never overlap, so DOS has no ground to refuse one,
  // and the numbers come back as 1 to 63.
  for (int16_t i = 1; i <= 63; ++i) {
    int32_t offset = i * 10, length = 5;
    ASSERT_EQ(LockBytes(lib, h, offset, length), i);
  }
  // Byte 900 is clear of the held ranges, so -3 can only mean that the table is full.
  int32_t offset = 900, length = 1;
  EXPECT_EQ(LockBytes(lib, h, offset, length), -1);
  EXPECT_EQ(lib.LibError, -3);
  EXPECT_EQ(Unlock(lib, 5), 0);
  // A number within 1 to 63 that holds no lock gives -2; 0 and 64, outside the table, give -1.
  EXPECT_EQ(Unlock(lib, 5), -1);
  EXPECT_EQ(lib.LibError, -2);
  EXPECT_EQ(Unlock(lib, 0), -1);
  EXPECT_EQ(lib.LibError, -1);
  EXPECT_EQ(Unlock(lib, 64), -1);
  EXPECT_EQ(lib.LibError, -1);
  EXPECT_EQ(UnlockHandle(lib, h), 0);
  EXPECT_EQ(CloseFile(lib, h), 0);
}

TEST_F(RecordLocksTest, RecordsLockByRecordNumberAndOverlapsAreRefusedByDos) {
  int16_t h = OpenOrCreate(lib, 0, 64, "C:\\DATA.DAT");
  int32_t first = 0, count = 2;  // record 0 counts as record 1
  int16_t n = LockRecords(lib, 100, h, first, count);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(lib.locks.entries[0].offset, 0);
  EXPECT_EQ(lib.locks.entries[0].length, 200);
  // Record 2 starts at (2 - 1) * 100 = 100, inside the held bytes 0-199. DOS error 33, a lock
  // violation, arrives with 256 added.
  first = 2;
  count = 1;
  EXPECT_EQ(LockRecords(lib, 100, h, first, count), -1);  // 100-199 is held
  EXPECT_EQ(lib.LibError, 256 + 33);
  first = 3;
  // Number 2 shows that the refused attempt used up no table entry.
  EXPECT_EQ(LockRecords(lib, 100, h, first, count), 2);
  EXPECT_EQ(lib.locks.entries[1].offset, 200);
  // CloseFile releases the handle's locks.
  EXPECT_EQ(CloseFile(lib, h), 0);
  // A handle of -1 marks an entry as free.
  EXPECT_EQ(lib.locks.entries[0].handle, -1);
  EXPECT_EQ(lib.locks.entries[1].handle, -1);
}

class NoShareTest : public FilesFixture {
 protected:
  NoShareTest() : FilesFixture([](platform::MachineProfile& p) { p.share_installed = false; }) {}
};

TEST_F(NoShareTest, LockWithoutFileSharingGives257) {
  dir.Write("DATA.DAT", "x");
  int16_t h = OpenRead(lib, 64, "C:\\DATA.DAT");
  int32_t offset = 0, length = 1;
  EXPECT_EQ(LockBytes(lib, h, offset, length), -1);
  EXPECT_EQ(lib.LibError, 257);
  EXPECT_EQ(CloseFile(lib, h), 0);
}

}  // namespace
}  // namespace util
