// The library's expanded-memory entries and their handle table.
#include "util/lib/ems_handles.h"

#include <gtest/gtest.h>

#include "platform/ems/expanded_memory_manager.h"
#include "util/lib/library.h"
#include "util/probes/memory_probes.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

// Each test starts with a new Library, whose page frame is still unknown; allocation works only
// after ProbeEmsFreePages has found it.
class EmsHandlesTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib{machine};
  uint16_t handle = 0, frame = 0;
};

TEST_F(EmsHandlesTest, NoManagerKnownUntilTheProbeFoundTheFrame) {
  EXPECT_EQ(AllocEmsPages(lib, 1, handle, frame), -1);
  ASSERT_EQ(ProbeEmsFreePages(lib), 128);
  EXPECT_EQ(AllocEmsPages(lib, 1, handle, frame), 0);
  EXPECT_EQ(frame, 0xD000);
  EXPECT_EQ(lib.ems_handles[0], handle);
  EXPECT_EQ(ReleaseEmsPages(lib, handle), 0);
  EXPECT_EQ(lib.ems_handles[0], kFreeEmsSlot);
  // The slot is already empty, and the result is the manager's own code for an invalid handle,
  // 83h.
  EXPECT_EQ(ReleaseEmsPages(lib, handle), 0x83);
}

TEST_F(EmsHandlesTest, RefusalGivesTheManagersCodeAndAFullTableGivesThePagesBack) {
  ASSERT_EQ(ProbeEmsFreePages(lib), 128);
  // 200 pages are more than the 128 the manager has, and its code 87h comes back as the result.
  EXPECT_EQ(AllocEmsPages(lib, 200, handle, frame), 0x87);
  for (size_t i = 0; i < kEmsHandleSlots; ++i) ASSERT_EQ(AllocEmsPages(lib, 1, handle, frame), 0);
  EXPECT_EQ(machine.ems().free_pages(), 128 - 30);
  // The manager still has 98 pages and could serve this request, but no slot is left to record the
  // handle. The unchanged count below shows that the two pages went back.
  EXPECT_EQ(AllocEmsPages(lib, 2, handle, frame), -3);
  EXPECT_EQ(machine.ems().free_pages(), 128 - 30);
}

TEST_F(EmsHandlesTest, CleanupStopsAtAManagerFailureAndGoesOnPastOthers) {
  ASSERT_EQ(ProbeEmsFreePages(lib), 128);
  uint16_t handles[3];
  for (uint16_t& h : handles) ASSERT_EQ(AllocEmsPages(lib, 1, h, frame), 0);
  machine.ems().InjectError(platform::EmsStatus::InvalidHandle, 0x45);
  ReleaseAllEmsPages(lib);  // the first release fails with 83h: the walk goes on
  // The page of the refused release stays allocated, while the other two come back: 128 - 1 = 127.
  EXPECT_EQ(machine.ems().free_pages(), 127);

  for (uint16_t& h : handles) ASSERT_EQ(AllocEmsPages(lib, 1, h, frame), 0);
  machine.ems().InjectError(platform::EmsStatus::SoftwareFailure, 0x45);
  ReleaseAllEmsPages(lib);  // 80h ends the walk
  // Three new pages leave 127 - 3 = 124, and the walk ended before any came back. Slot 0 is
  // emptied even though its release failed, while slot 1 keeps its handle.
  EXPECT_EQ(machine.ems().free_pages(), 124);
  EXPECT_EQ(lib.ems_handles[0], kFreeEmsSlot);
  EXPECT_EQ(lib.ems_handles[1], handles[1]);
  // The second walk still finds slots 1 and 2 and frees their pages, giving 126. The two pages
  // whose releases failed are no longer in the table.
  ReleaseAllEmsPages(lib);
  EXPECT_EQ(machine.ems().free_pages(), 126);
}

}  // namespace
}  // namespace util
