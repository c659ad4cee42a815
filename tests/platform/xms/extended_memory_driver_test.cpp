// Multiplex 43h, the driver's entry and its function 08h, and the chain to other 2Fh handlers.
#include "platform/xms/extended_memory_driver.h"

#include <gtest/gtest.h>

#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// The tests raise multiplex interrupt 2Fh through this helper to detect the extended memory driver
// and obtain its entry, then make a far call to that entry. The profile decides whether the driver
// is present and how much memory it reports, so it must be set before the machine is made.
Registers Multiplex(Machine& machine, uint16_t ax) {
  Registers r;
  r.ax = ax;
  machine.Interrupt(0x2F, r);
  return r;
}

TEST(ExtendedMemoryDriver, AnswersInstalledAndGivesAnEntryThatReportsFreeMemory) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.xms_free_kb = 3072;
  Machine machine(p);
  EXPECT_EQ(Multiplex(machine, 0x4300).al(), 0x80);
  Registers e = Multiplex(machine, 0x4310);
  // Function 4310h returns the entry as a far pointer in ES:BX.
  FarPtr entry{e.es, e.bx};
  ASSERT_FALSE(entry.IsNull());
  Registers q;
  q.set_ah(0x08);
  q.set_bl(0);
  machine.FarCall(entry, q);
  // AX is the largest free block and DX the total, equal here at 3072 KB.
  EXPECT_EQ(q.ax, 3072);
  EXPECT_EQ(q.dx, 3072);
  EXPECT_EQ(q.bl(), 0);

  machine.xms().InjectError(0xA0);
  machine.FarCall(entry, q);
  EXPECT_EQ(q.ax, 0);
  EXPECT_EQ(q.bl(), 0xA0);
}

TEST(ExtendedMemoryDriver, ChainsOtherMultiplexCallsAndIsAbsentWhenTheProfileSaysSo) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  p.xms_present = false;
  Machine without(p);
  // Nothing answers without the driver, so AL keeps the 00h of the request.
  EXPECT_EQ(Multiplex(without, 0x4300).al(), 0x00);

  Machine with(testing_support::TestProfile(dir.path()));
  int chained = 0;
  FarPtr before{};
  before = with.Hook(0x2F, "later hook", [&](Registers& r) {
    // Only 1680h is counted, so the 4300h passing through the same hook leaves the count alone.
    if (r.ax == 0x1680) ++chained;
    with.CallInterruptHandler(before, r);
  });
  EXPECT_EQ(Multiplex(with, 0x4300).al(), 0x80);  // through the later hook to the driver
  Multiplex(with, 0x1680);
  EXPECT_EQ(chained, 1);
}

}  // namespace
}  // namespace platform
