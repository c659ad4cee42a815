// Interrupt 67h functions 40h-46h, pages seen through the frame, and injected errors.
#include "platform/ems/expanded_memory_manager.h"

#include <gtest/gtest.h>

#include "tests/support/headless_machine.h"

namespace platform {
namespace {

// Calls the expanded memory manager through interrupt 67h and looks at its pages through the frame
// in guest memory. Call() loads the registers and returns them, with the status in AH, where 0 is
// success. Frame() gives the linear address of one of the 16 KB windows, so Frame(3) is 0xDC000.
class EmsTest : public ::testing::Test {
 protected:
  Registers Call(uint8_t function, uint16_t bx = 0, uint16_t dx = 0, uint8_t al = 0) {
    Registers r;
    r.set_ah(function);
    r.set_al(al);
    r.bx = bx;
    r.dx = dx;
    machine.Interrupt(0x67, r);
    return r;
  }
  uint32_t Frame(int physical) const { return 0xD0000u + static_cast<uint32_t>(physical) * 16384; }

  testing_support::TempDir dir;
  Machine machine{testing_support::TestProfile(dir.path())};
};

TEST_F(EmsTest, StatusFrameCountsAndVersion) {
  EXPECT_EQ(Call(0x40).ah(), 0);
  Registers f = Call(0x41);
  EXPECT_EQ(f.ah(), 0);
  EXPECT_EQ(f.bx, 0xD000);
  Registers c = Call(0x42);
  // BX is the count of free pages and DX the total, equal while nothing is allocated.
  EXPECT_EQ(c.bx, 128);
  EXPECT_EQ(c.dx, 128);
  Registers v = Call(0x46);
  EXPECT_EQ(v.ah(), 0);
  // The version is two decimal digits in one byte, so 0x40 reads as 4.0.
  EXPECT_EQ(v.al(), 0x40);
}

TEST_F(EmsTest, AllocatedPagesKeepTheirBytesAcrossMappings) {
  Registers a = Call(0x43, 3);
  ASSERT_EQ(a.ah(), 0);
  const uint16_t handle = a.dx;
  EXPECT_EQ(Call(0x42).bx, 125);
  // Function 44h takes the logical page in BX, the handle in DX and the window in AL.
  ASSERT_EQ(Call(0x44, 0, handle, 0).ah(), 0);
  machine.memory().Write16(Frame(0) + 10, 0x1234);
  ASSERT_EQ(Call(0x44, 1, handle, 0).ah(), 0);  // page 1 replaces page 0 in the frame
  EXPECT_EQ(machine.memory().Read16(Frame(0) + 10), 0);
  machine.memory().Write16(Frame(0) + 10, 0x5678);
  // The bytes must follow the logical page, not the window they were written through.
  ASSERT_EQ(Call(0x44, 0, handle, 3).ah(), 0);
  EXPECT_EQ(machine.memory().Read16(Frame(3) + 10), 0x1234);
  // Page 1 is still mapped at window 0, so it is now visible in two windows at once.
  ASSERT_EQ(Call(0x44, 1, handle, 2).ah(), 0);
  EXPECT_EQ(machine.memory().Read16(Frame(2) + 10), 0x5678);
  EXPECT_EQ(Call(0x45, 0, handle).ah(), 0);
  EXPECT_EQ(Call(0x42).bx, 128);
}

TEST_F(EmsTest, ErrorsOfTheManager) {
  struct Case {
    const char* name;
    uint8_t function;
    uint16_t bx;
    uint16_t dx;
    uint8_t al;
    uint8_t expected;
  };
  // Two pages held leave 126 of 128 free, so 127 exceeds the free count and 129 the total. The
  // handle's valid logical pages are 0 and 1, which makes 2 the first bad one.
  const uint16_t handle = Call(0x43, 2).dx;
  for (const Case& c : {Case{"zero pages", 0x43, 0, 0, 0, 0x89},
                        Case{"more than total", 0x43, 129, 0, 0, 0x87},
                        Case{"more than free", 0x43, 127, 0, 0, 0x88},
                        Case{"map of no handle", 0x44, 0, 77, 0, 0x83},
                        Case{"logical page out of range", 0x44, 2, handle, 0, 0x8A},
                        Case{"physical page out of range", 0x44, 0, handle, 4, 0x8B},
                        Case{"release of no handle", 0x45, 0, 77, 0, 0x83},
                        Case{"unknown function", 0x60, 0, 0, 0, 0x84}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.function, c.bx, c.dx, c.al).ah(), c.expected);
  }
  EXPECT_EQ(Call(0x45, 0, handle).ah(), 0);
  // A released handle is no longer known.
  EXPECT_EQ(Call(0x45, 0, handle).ah(), 0x83);
}

TEST_F(EmsTest, InjectedErrorsAreMetOnce) {
  for (uint8_t code = 0x80; code <= 0x8F; ++code) {
    SCOPED_TRACE(code);
    machine.ems().InjectError(static_cast<EmsStatus>(code));
    // With no function given, the next call meets the error whatever it asks, and the one after it
    // succeeds.
    EXPECT_EQ(Call(0x40).ah(), code);
    EXPECT_EQ(Call(0x40).ah(), 0);
  }
  machine.ems().InjectError(EmsStatus::Busy, 0x42);
  // An error bound to 42h lets 41h pass and stays waiting.
  EXPECT_EQ(Call(0x41).ah(), 0);
  EXPECT_EQ(Call(0x42).ah(), 0x82);
}

TEST(EmsAbsent, NoManagerLeavesInterrupt67hAnIret) {
  testing_support::TempDir dir;
  MachineProfile p = testing_support::TestProfile(dir.path());
  // Version 0 in the profile means no manager, and it must be set before the machine is built.
  p.ems_version = 0;
  Machine machine(p);
  EXPECT_FALSE(machine.ems().present());
  EXPECT_EQ(machine.GetVector(0x67), machine.IretStub());
}

}  // namespace
}  // namespace platform
