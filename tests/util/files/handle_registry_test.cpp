// The handle table: entering once, its limit, and the close-all of the clean-up.
#include "util/files/handle_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/lib/library.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

// Checks the table of open handles alone, then the clean-up that closes what it holds through DOS.
// The first test needs no machine; the second watches interrupt 21h for the close calls.
TEST(HandleRegistry, EntersAHandleOnceAndHolds254) {
  HandleRegistry reg;
  EXPECT_TRUE(reg.Enter(5));
  EXPECT_TRUE(reg.Enter(5));
  EXPECT_EQ(reg.count(), 1u);
  for (int16_t h = 6; reg.count() < HandleRegistry::kEntries; ++h) ASSERT_TRUE(reg.Enter(h));
  EXPECT_FALSE(reg.Enter(1000));
  // A handle already present is accepted even when the table is full, since it needs no new entry.
  EXPECT_TRUE(reg.Enter(5));
  EXPECT_TRUE(reg.Remove(5));
  EXPECT_FALSE(reg.Remove(5));
  EXPECT_FALSE(reg.Contains(5));
  // The marker of an empty entry must not pass for a handle.
  EXPECT_FALSE(reg.Remove(HandleRegistry::kFree));
  EXPECT_TRUE(reg.Enter(1000));
}

TEST(HandleRegistry, CloseAllClosesEachEnteredHandleOnceThroughDos) {
  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib(machine);
  std::vector<uint16_t> closed;
  platform::FarPtr dos{};
  dos = machine.Hook(0x21, "close counter", [&](platform::Registers& r) {
    // Function 3Eh closes the handle in BX.
    if (r.ah() == 0x3E) closed.push_back(r.bx);
    machine.CallInterruptHandler(dos, r);
  });
  const platform::FarPtr critical = machine.GetVector(0x24);
  lib.handles.Enter(7);
  lib.handles.Enter(9);
  CloseAllRegistered(lib);
  EXPECT_EQ(closed, (std::vector<uint16_t>{7, 9}));
  EXPECT_EQ(lib.handles.count(), 0u);
  CloseAllRegistered(lib);
  EXPECT_EQ(closed.size(), 2u);
  // Interrupt 24h is the DOS critical-error handler, and the clean-up must leave its vector as
  // found.
  EXPECT_EQ(machine.GetVector(0x24), critical);
}

}  // namespace
}  // namespace util
