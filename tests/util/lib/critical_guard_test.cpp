// The critical-error guard: hooks on 21h and 24h see the library's calls and the device errors,
// and the order in which RecordDosError keeps a device code or a DOS code.
#include "util/lib/library.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_calls.h"
#include "platform/dos/dos_kernel.h"
#include "util/lib/dos_blocks.h"
#include "util/lib/last_error.h"
#include "tests/support/headless_machine.h"

namespace util {
namespace {

using platform::DeviceError;
using platform::DeviceFault;
using platform::FarPtr;
using platform::Registers;

class CriticalGuardTest : public ::testing::Test {
 protected:
  // Allocates through the guard as every library routine calls DOS.
  bool GuardedAllocate(uint16_t paragraphs) {
    CriticalGuard guard(lib);
    uint16_t segment = 0, largest = 0;
    return RecordDosError(lib, platform::dos::Allocate(machine, paragraphs, segment, largest)) == 0;
  }

  testing_support::TempDir dir;
  platform::Machine machine{testing_support::TestProfile(dir.path())};
  Library lib{machine};
};

TEST_F(CriticalGuardTest, HooksOn21hAnd24hCountAndChainUntilTheVectorsArePutBack) {
  // A resident program's hooks: the one on 21h counts every call; while a call runs it hooks
  // 24h over whatever handler is there then (the library's, during a guarded call), so a device
  // error passes through it on its way to that handler.
  int dos_calls = 0, critical_calls = 0;
  FarPtr dos{}, critical{};
  dos = machine.Hook(0x21, "counting DOS hook", [&](Registers& r) {
    ++dos_calls;
    critical = machine.Hook(0x24, "counting critical hook", [&](Registers& c) {
      ++critical_calls;
      machine.CallInterruptHandler(critical, c);
    });
    const FarPtr mine = machine.GetVector(0x24);
    machine.CallInterruptHandler(dos, r);
    if (machine.GetVector(0x24) == mine) machine.SetVector(0x24, critical);
  });
  const FarPtr dos_hook = machine.GetVector(0x21);

  EXPECT_NE(AllocDosBlock(lib, 0x10), 0);
  EXPECT_EQ(dos_calls, 1);
  EXPECT_EQ(critical_calls, 0);

  // The library's call meets a device error: DOS raises 24h, the hook counts it and chains to
  // the library's handler, which keeps the device code and answers Fail.
  machine.dos().faults().InjectDeviceError(DeviceFault{.error = DeviceError::DriveNotReady});
  EXPECT_FALSE(GuardedAllocate(1));
  EXPECT_EQ(LibLastError(lib), 2);
  EXPECT_EQ(dos_calls, 2);
  EXPECT_EQ(critical_calls, 1);
  EXPECT_EQ(machine.GetVector(0x21), dos_hook);

  // Outside the library the chain ends at DOS's own handler, which answers Fail too.
  machine.dos().faults().InjectDeviceError(DeviceFault{.error = DeviceError::DriveNotReady});
  Registers r;
  r.set_ah(0x48);
  r.bx = 1;
  machine.Interrupt(0x21, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 21);
  EXPECT_EQ(critical_calls, 2);

  // Putting the vector back removes the hooks: nothing counts any more.
  machine.SetVector(0x21, dos);
  EXPECT_NE(AllocDosBlock(lib, 0x10), 0);
  machine.dos().faults().InjectDeviceError(DeviceFault{});
  EXPECT_FALSE(GuardedAllocate(1));
  EXPECT_EQ(LibLastError(lib), 12);
  EXPECT_EQ(dos_calls, 3);
  EXPECT_EQ(critical_calls, 2);
}

TEST_F(CriticalGuardTest, RecordDosErrorPutsTheDeviceCodeOverTheDosCode) {
  struct Case {
    const char* name;
    std::optional<DeviceFault> fault;
    uint16_t paragraphs;
    bool succeeds;
    int16_t lib_error;
  };
  const Case cases[] = {
      {"no error", std::nullopt, 1, true, 0},
      {"DOS failure alone", std::nullopt, 0xFFFF, false, 256 + 8},
      {"device code over the DOS code", DeviceFault{.error = DeviceError::DriveNotReady}, 1, false, 2},
      {"device error of a call DOS called successful",
       DeviceFault{.error = DeviceError::SectorNotFound, .dos_reports_success = true}, 1, false, 8},
      {"write protect shows as 256 + the DOS code", DeviceFault{.error = DeviceError::WriteProtect, .writing = true},
       1, false, 256 + 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lib.LibError = 0;
    if (c.fault) machine.dos().faults().InjectDeviceError(*c.fault);
    EXPECT_EQ(GuardedAllocate(c.paragraphs), c.succeeds);
    EXPECT_EQ(lib.LibError, c.lib_error);
    EXPECT_EQ(lib.CriticalCode, 0);
    EXPECT_EQ(lib.saved_critical_vector.segment, 0);
  }
}

}  // namespace
}  // namespace util
